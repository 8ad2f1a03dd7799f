// Settings outlive a reload: keys a scripted run stores (each write flushed) are in
// the store the reloaded page opens, and the page reports the flushes stored only
// once the browser has them. A second page in a fresh profile has none of them.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { withBrowser, openPage, scriptEnd, pageFile, gameRunning, fail } from './harness.mjs';

const keys = [
  ['string', 'WebNote', 'kept across a reload'],
  ['int', 'WebCount', '7'],
  ['bool', 'WebFlag', 'true'],
  ['float', 'WebRatio', '0.92'],
];
const script = keys.map(([type, key, value], i) => `${0.5 + i * 0.1} store ${type} ${key} ${value}`).join('\n');

// The store's file (and its write-ahead log) out of the page, read with SQLite.
async function storedValues(page) {
  const work = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'pellowin-web-reload-'));
  for (const name of ['settings.db', 'settings.db-wal']) {
    const exists = await page.evaluate((f) => !!Module.FS.analyzePath(f).exists, `/data/${name}`);
    if (exists) fs.writeFileSync(path.join(work, name), await pageFile(page, `/data/${name}`));
  }
  const query = spawnSync('python3', ['-c',
    'import sqlite3,sys,json; c=sqlite3.connect(sys.argv[1]);' +
    'print(json.dumps({k:[t,v] for k,t,v in c.execute("select key,type,value from settings")}))',
    path.join(work, 'settings.db')], { encoding: 'utf8' });
  fs.rmSync(work, { recursive: true, force: true });
  if (query.status !== 0) throw new Error('the stored file could not be read: ' + query.stderr);
  return JSON.parse(query.stdout);
}

function expectKept(values, where) {
  for (const [type, key, value] of keys) {
    const got = values[key];
    const want = type === 'bool' ? (value === 'true' ? 1 : 0) : type === 'string' ? value : Number(value);
    const near = type === 'float' ? got && Math.abs(got[1] - want) < 1e-6 : got && got[1] === want;
    if (!got || got[0] !== type || !near) fail(`${where}: ${key} is ${JSON.stringify(got)}, not ${type} ${value}`);
  }
}

await withBrowser(async ({ server, browser }) => {
  server.serve('/made/reload.txt', script + '\n');
  const url = `${server.address}/?headless&seconds=1.5&script=/made/reload.txt`;
  {
    const { page, log } = await openPage(browser, url);
    const status = await scriptEnd(page);
    if (status !== 0) fail(`the storing run ended with ${status}:\n${log.join('\n')}`);
    try {
      await page.waitForFunction(() => Module.pellowinStore.stored === Module.pellowinStore.asked &&
                                       !Module.pellowinStore.running, { timeout: 60000, polling: 50 });
    } catch (e) {
      throw new Error('the flushes were never reported stored: ' +
                      JSON.stringify(await page.evaluate(() => Module.pellowinStore)) + '\n' + log.join('\n'));
    }
    const asked = await page.evaluate(() => Module.pellowinStore.asked);
    if (asked < keys.length) fail(`only ${asked} flushes were asked to be stored`);

    // Played, not scripted, after the reload: the store the game opens is the stored one.
    await page.goto(`${server.address}/`, { waitUntil: 'load' });
    await gameRunning(page);
    expectKept(await storedValues(page), 'after the reload');

    const fresh = await browser.createBrowserContext();
    const other = await fresh.newPage();
    await other.goto(`${server.address}/`, { waitUntil: 'load' });
    await other.waitForFunction(() => Module.pellowinPlaying === true, { timeout: 120000 });
    const values = await storedValues(other);
    if (values.WebNote) fail('a fresh profile found the other profile\'s keys');
    await fresh.close();
  }
});

// The share button in a browser without the Web Share API (headless chromium): the
// game's picture is downloaded as a PNG, and then the game hears that sharing is
// over (the host's share-done path logs "Sharing Done").
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { withBrowser, openPage, pageFile, gameRunning, fail } from './harness.mjs';
import { readPng, colourCount } from './pictures.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

await withBrowser(async ({ server, browser }) => {
  const downloads = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'pellowin-web-share-'));
  try {
    const { page } = await openPage(browser, `${server.address}/?trace=trace.jsonl&seed=1`);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await gameRunning(page);
    const trace = async () => (await pageFile(page, '/run/trace.jsonl')).toString('utf8');
    for (let i = 0; i < 300 && !/"name":"MainScreen"/.test(await trace()); ++i) await sleep(100);
    await sleep(3500);   // the buttons have come in
    await page.mouse.click(67, 165);
    let done = false;
    for (let i = 0; i < 100 && !done; ++i) {
      await sleep(100);
      done = /"text":"Sharing Done"/.test(await trace());
    }
    if (!done) fail('the game never heard that sharing was over');
    const sharedCall = (await trace()).split('\n').find((l) => /SaveImageAndroidJNI/.test(l));
    if (!sharedCall) fail('the game asked for no share');
    let files = [];
    for (let i = 0; i < 100 && !files.some((f) => f.endsWith('.png')); ++i) {
      await sleep(100);
      files = fs.readdirSync(downloads);
    }
    const picture = files.find((f) => f.endsWith('.png'));
    if (!picture) fail('no picture was downloaded: ' + JSON.stringify(files));
    else {
      const png = readPng(fs.readFileSync(path.join(downloads, picture)));
      console.log(`downloaded ${picture}: ${png.width} x ${png.height}`);
      if (colourCount(png) < 8) fail('the downloaded picture is nearly blank');
    }
  } finally {
    fs.rmSync(downloads, { recursive: true, force: true });
  }
});

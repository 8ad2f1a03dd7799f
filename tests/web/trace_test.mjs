// The tour played by the page in a real browser traces the same events as the
// desktop's headless runner playing it, frame for frame, and draws the same pictures
// (within a small tolerance: another rasteriser), the one after the surface was made
// again (a fresh WebGL context) included.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { withBrowser, openPage, scriptEnd, pageFile, fail, testDir, comparable } from './harness.mjs';
import { readPng, differingShare, colourCount } from './pictures.mjs';

const pictures = ['splash', 'main', 'map', 'play', 'play-again'];

const work = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'pellowin-web-trace-'));
const desktop = spawnSync(process.env.PELLOWIN_EXECUTABLE,
  ['--headless', '--seconds', '20', '--script', path.join(testDir, 'tour.txt'), '--trace', 'trace.jsonl',
   '--data', path.join(work, 'data'), '--assets', process.env.PELLOWIN_ASSET_DIR],
  { cwd: work, encoding: 'utf8' });
if (desktop.status !== 0) fail(`the desktop run failed (${desktop.status}): ${desktop.stderr}`);

await withBrowser(async ({ server, browser }) => {
  const { page, log } = await openPage(browser,
    `${server.address}/?headless&seconds=20&script=/tests/tour.txt&trace=trace.jsonl`);
  const status = await scriptEnd(page);
  if (status !== 0) fail(`the page's run ended with status ${status}:\n${log.join('\n')}`);

  const webTrace = comparable((await pageFile(page, '/run/trace.jsonl')).toString('utf8'));
  const deskTrace = comparable(fs.readFileSync(path.join(work, 'trace.jsonl'), 'utf8'));
  if (deskTrace.length < 100) fail(`the desktop trace is short: ${deskTrace.length} events`);
  const n = Math.max(webTrace.length, deskTrace.length);
  for (let i = 0; i < n; ++i) {
    if (webTrace[i] !== deskTrace[i]) {
      fail(`the traces part at event ${i + 1}:\n  desktop: ${deskTrace[i]}\n  browser: ${webTrace[i]}`);
      break;
    }
  }
  for (const name of pictures) {
    const web = readPng(await pageFile(page, `/run/${name}.png`));
    const desk = readPng(fs.readFileSync(path.join(work, `${name}.png`)));
    if (colourCount(web) < 8) fail(`${name}: the browser's picture is nearly blank`);
    const share = differingShare(web, desk);
    console.log(`${name}: ${(share * 100).toFixed(3)} % of pixels differ`);
    if (share > 0.005) fail(`${name}: ${(share * 100).toFixed(2)} % of the pixels differ from the desktop's`);
  }
});
fs.rmSync(work, { recursive: true, force: true });

// The browser taking the WebGL context away: the page makes a new canvas and context,
// the game rebuilds its drawing state from memory (the host's surface-created path),
// and the frozen scene is drawn again the same, pixel for pixel within a tolerance.
import { withBrowser, openPage, scriptEnd, pageFile, fail } from './harness.mjs';
import { readPng, differingShare, colourCount } from './pictures.mjs';

// The map, still while the game is paused; a picture before the loss and one long
// after it (runner time goes on while paused): the thousands of frames between give
// the test time to take the context away, and the trace shows that it did in time.
const script = [
  '9.0 pause',
  '9.5 screenshot before.png',
  '60.0 screenshot after.png',
].join('\n');

await withBrowser(async ({ server, browser }) => {
  server.serve('/made/loss.txt', script + '\n');
  const { page, log } = await openPage(browser,
    `${server.address}/?headless&seconds=60.1&script=/made/loss.txt&trace=trace.jsonl`);
  await page.waitForFunction(() => Module.FS && Module.FS.analyzePath('/run/before.png').exists,
                             { timeout: 240000, polling: 20 });
  const lost = await page.evaluate(() => {
    const canvas = Module.canvas;
    const gl = canvas.getContext('webgl');
    const extension = gl && gl.getExtension('WEBGL_lose_context');
    if (!extension) return false;
    window.pellowinLostCanvas = canvas;
    extension.loseContext();
    return true;
  });
  if (!lost) fail('the page\'s context offers no WEBGL_lose_context');
  const status = await scriptEnd(page);
  if (status !== 0) fail(`the run ended with ${status}:\n${log.join('\n')}`);
  const replaced = await page.evaluate(() => Module.canvas !== window.pellowinLostCanvas &&
                                             document.getElementById('canvas') === Module.canvas);
  if (!replaced) fail('the lost canvas was not replaced by a new one');
  const trace = (await pageFile(page, '/run/trace.jsonl')).toString('utf8');
  const lines = trace.split('\n');
  const remade = lines.findIndex((l) => /"kind":"surface"/.test(l));
  const shot = lines.findIndex((l) => /"ev":"file","path":"after.png"/.test(l));
  if (remade < 0) fail('the trace shows no surface made again');
  else if (shot < remade) fail('the second picture was taken before the context was made again');
  const before = readPng(await pageFile(page, '/run/before.png'));
  const after = readPng(await pageFile(page, '/run/after.png'));
  if (colourCount(after) < 8) fail('the picture after the loss is nearly blank');
  const share = differingShare(before, after);
  console.log(`${(share * 100).toFixed(3)} % of pixels differ after the loss`);
  if (share > 0.001) fail(`${(share * 100).toFixed(2)} % of the pixels differ after the loss`);
});

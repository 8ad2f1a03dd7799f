// Sound starts with the first touch, as browsers allow: the page's audio context is
// held back (autoplay rule) until the child touches the game, then runs and plays.
import { withBrowser, fail } from './harness.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// puppeteer's own evaluation counts as a user gesture (the page would be allowed to
// play at once), so the page is read through a session that makes none.
async function reader(page) {
  const cdp = await page.createCDPSession();
  return async (expression) => {
    const answer = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
    return answer.result.value;
  };
}

await withBrowser(async ({ server, browser }) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1136, height: 640 });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.goto(`${server.address}/`, { waitUntil: 'load' });
  const read = await reader(page);
  const audioState = () => read(`(() => { const c = Module.SDL2 && Module.SDL2.audioContext;
    return c ? { state: c.state, time: c.currentTime, active: navigator.userActivation.hasBeenActive } : null; })()`);
  for (let i = 0; i < 600 && !(await read('Module.pellowinPlaying === true')); ++i) await sleep(100);
  await sleep(3000);   // the main screen's music has been asked for
  const before = await audioState();
  if (before && before.active) fail('the page counted as touched before the touch');
  if (!before) fail('the game opened no audio context:\n' + log.join('\n'));
  else if (before.state === 'running') fail('audio ran before any touch (the autoplay rule is not met)');
  await page.touchscreen.tap(900, 100);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 10000 })
    .catch(() => fail('the audio context did not start on the first touch'));
  const first = await audioState();
  await sleep(1000);
  const later = await audioState();
  if (!(later.time > first.time)) fail(`audio time stood still: ${first.time} then ${later.time}`);
  console.log(`audio ${before.state} before the touch, ${later.state} after it`);
});

// A person's way through the game with the browser's own input events: a mouse click
// on play (splash → main → map), a touch on the letter A (map → play area), a touch
// on a word's picture (its word is said), two fingers at once, then Escape and the
// browser's back action as the back key.
import { withBrowser, openPage, pageFile, gameRunning, fail } from './harness.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function events(page) {
  const exists = await page.evaluate(() => Module.FS.analyzePath('/run/trace.jsonl').exists);
  if (!exists) return [];
  return (await pageFile(page, '/run/trace.jsonl')).toString('utf8').split('\n').filter(Boolean)
    .map((line) => JSON.parse(line));
}

// Waits for an event that `test` accepts, among those after the first `from`.
async function waitFor(page, what, test, timeoutMs = 60000, from = 0) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const found = (await events(page)).slice(from).filter(test);
    if (found.length) return found;
    if (Date.now() > until) throw new Error(`no ${what} within ${timeoutMs / 1000} s`);
    await sleep(100);
  }
}

const scene = (name) => (e) => e.ev === 'scene' && e.name === name;

await withBrowser(async ({ server, browser }) => {
  const { page } = await openPage(browser, `${server.address}/?trace=trace.jsonl&seed=1`);
  await gameRunning(page);
  await waitFor(page, 'main screen', scene('MainScreen'));
  await sleep(3500);   // the play button has come in
  await page.mouse.click(566, 598);
  await waitFor(page, 'letter map', scene('LevelScreen'), 20000);
  await sleep(7000);   // the map has scrolled to the start
  await page.touchscreen.tap(434, 468);
  await waitFor(page, 'play area', scene('PlayArea'), 20000);
  await sleep(3000);

  const before = (await events(page)).length;
  await page.touchscreen.tap(780, 393);
  const said = await waitFor(page, 'word said after the touch', (e) => e.ev === 'audio' &&
                             e.op === 'effect' && /^(sfx|vocal|fullvocal)_1_/.test(e.file || ''), 10000, before)
    .catch((e) => fail(e.message) || []);
  console.log('said: ' + said.map((e) => e.file).join(', '));

  // Two fingers down together, then up.
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
    touchPoints: [{ x: 200, y: 300, id: 1 }, { x: 900, y: 300, id: 2 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(500);
  const began = (await events(page)).slice(before).filter((e) => e.ev === 'input' && e.kind === 'touch-began');
  const pair = began.filter((e) => Math.abs(e.y - 300) < 1 && (Math.abs(e.x - 200) < 1 || Math.abs(e.x - 900) < 1));
  if (pair.length !== 2 || pair[0].frame !== pair[1].frame)
    fail('two fingers did not both reach the game in one frame: ' + JSON.stringify(began));

  await page.keyboard.press('Escape');
  await waitFor(page, 'back key from Escape', (e) => e.ev === 'input' && e.kind === 'back', 5000);
  const backs = (await events(page)).filter((e) => e.ev === 'input' && e.kind === 'back').length;
  await page.goBack();
  await sleep(1000);
  const after = (await events(page)).filter((e) => e.ev === 'input' && e.kind === 'back').length;
  if (after !== backs + 1) fail(`the browser's back action gave ${after - backs} back keys, not one`);
  if (!page.url().startsWith(server.address)) fail('the back action left the page');
});

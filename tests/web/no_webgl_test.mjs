// A browser without WebGL: the page says so in words instead of a black box, and
// the game does not start.
import { withBrowser, openPage, fail } from './harness.mjs';

await withBrowser(async ({ server, browser }) => {
  const { page } = await openPage(browser, `${server.address}/`);
  await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 30000 })
    .catch(() => fail('no message was shown'));
  const text = await page.$eval('#message', (e) => e.textContent);
  if (!/WebGL/.test(text)) fail(`the message does not name WebGL: "${text}"`);
  const loadingShown = await page.$eval('#loading', (e) => !e.hidden);
  if (loadingShown) fail('the loading bar is still shown');
  const started = await page.evaluate(() => Module.pellowinPlaying === true);
  if (started) fail('the game started without WebGL');
}, ['--disable-webgl', '--disable-3d-apis']);

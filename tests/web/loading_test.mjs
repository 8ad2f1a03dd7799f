// On a slow line the page shows how much of the pack and the program has arrived,
// and takes the bar away once the game plays.
import { withBrowser, fail } from './harness.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

await withBrowser(async ({ server, browser }) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1136, height: 640 });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  // About 4 MB/s: the 10 MB pack takes a few seconds.
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 20, downloadThroughput: 4000000, uploadThroughput: 1000000 });
  page.goto(`${server.address}/`).catch(() => {});
  const widths = [];
  let playing = false;
  for (let i = 0; i < 600 && !playing; ++i) {
    await sleep(100);
    const state = await page.evaluate(() => ({
      width: parseFloat(document.getElementById('progress-bar')?.style.width || '0'),
      shown: document.getElementById('loading') ? !document.getElementById('loading').hidden : false,
      playing: typeof Module !== 'undefined' && Module.pellowinPlaying === true,
    })).catch(() => null);
    if (!state) continue;
    if (state.shown) widths.push(state.width);
    playing = state.playing;
  }
  if (!playing) fail('the game did not start');
  const between = widths.filter((w) => w > 0 && w < 100);
  if (between.length < 2) fail('the bar showed no progress on the way: ' + JSON.stringify(widths));
  if (between.some((w, i) => i > 0 && w < between[i - 1])) fail('the bar went back: ' + JSON.stringify(between));
  if (Math.max(...widths) < 90) fail('the bar went away long before the pack had arrived: ' + JSON.stringify(widths));
  const still = await page.$eval('#loading', (e) => !e.hidden);
  if (still) fail('the loading bar stays over the game');
  console.log(`progress seen: ${between.map((w) => w.toFixed(0)).join(' ')} %`);
});

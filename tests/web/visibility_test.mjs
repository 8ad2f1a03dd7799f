// The page hidden (another tab in front) is the app sent to the background: the game
// pauses; shown again, it resumes, and the time away is no game time.
import { withBrowser, openPage, pageFile, gameRunning, fail } from './harness.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function inputs(page) {
  return (await pageFile(page, '/run/trace.jsonl')).toString('utf8').split('\n').filter(Boolean)
    .map((line) => JSON.parse(line)).filter((e) => e.ev === 'input' && (e.kind === 'pause' || e.kind === 'resume'));
}

await withBrowser(async ({ server, browser }) => {
  const { page } = await openPage(browser, `${server.address}/?trace=trace.jsonl`);
  await gameRunning(page);
  await sleep(1000);
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(1500);
  const hidden = await page.evaluate(() => document.visibilityState);
  await page.bringToFront();
  await sleep(1000);
  const seen = await inputs(page);
  const kinds = seen.map((e) => e.kind).join(' ');
  if (hidden !== 'hidden') fail(`another tab in front left the page ${hidden}`);
  if (kinds !== 'pause resume') fail(`the game saw "${kinds}", not a pause and then a resume`);
  else if (seen[1].t - seen[0].t > 0.1) fail(`${seen[1].t - seen[0].t} s of game time passed while hidden`);
  await other.close();
});

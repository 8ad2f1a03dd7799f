// The game's analytics hit leaves the page through the browser's fetch and reaches a
// loopback collector (which answers with CORS, as the real service must); the game
// hears a successful answer.
import { withBrowser, openPage, scriptEnd, pageFile, fail } from './harness.mjs';

await withBrowser(async ({ server, browser }) => {
  server.serve('/made/idle.txt', '# the splash and the main screen send their hits\n');
  const endpoint = encodeURIComponent(`${server.address}/collect`);
  const { page, log } = await openPage(browser,
    `${server.address}/?headless&seconds=4&script=/made/idle.txt&trace=trace.jsonl&analytics-endpoint=${endpoint}`);
  const status = await scriptEnd(page);
  if (status !== 0) fail(`the run ended with ${status}:\n${log.join('\n')}`);
  if (server.hits.length === 0) fail('no hit reached the collector');
  const events = (await pageFile(page, '/run/trace.jsonl')).toString('utf8').split('\n')
    .filter(Boolean).map((line) => JSON.parse(line));
  const sent = events.filter((e) => e.ev === 'http');
  const answered = events.filter((e) => e.ev === 'http-done' && e.ok === true && e.status === 200);
  if (sent.length === 0 || !sent.every((e) => e.url.startsWith(`${server.address}/collect`)))
    fail('the hits went elsewhere: ' + JSON.stringify(sent));
  if (answered.length === 0) fail('no hit was answered with success: ' +
                                  JSON.stringify(events.filter((e) => e.ev === 'http-done')));
  console.log(`${server.hits.length} hit(s) collected, ${answered.length} answered`);

  // A link naming another host is not followed: the page drops that option.
  const { page: other, log: otherLog } = await openPage(browser,
    `${server.address}/?headless&seconds=0.1&analytics-endpoint=${encodeURIComponent('http://0.0.0.0:9/collect')}`);
  await scriptEnd(other);
  if (!otherLog.some((line) => /ignored \(not a loopback address\)/.test(line)))
    fail('an endpoint beyond the loopback was not refused');
});

// harness.mjs — what every browser test needs: the built page served on a loopback
// port (with a collector for analytics hits that answers with CORS), Debian's
// chromium driven through puppeteer-core, and helpers to read what the page wrote.
//
// Environment: PELLOWIN_WEB_DIR (the web build's folder of the site), PELLOWIN_CHROMIUM
// (the browser, default /usr/lib/chromium/chromium), NODE_PATH (the folder holding
// puppeteer-core).
import { createRequire } from 'node:module';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

export const siteDir = process.env.PELLOWIN_WEB_DIR;
if (!siteDir || !fs.existsSync(path.join(siteDir, 'pellowin.wasm'))) {
  console.error(`FAIL: no built page in PELLOWIN_WEB_DIR=${siteDir} (scripts/web.sh --build-only builds it)`);
  process.exit(1);
}
export const testDir = path.dirname(new URL(import.meta.url).pathname);
const chromium = process.env.PELLOWIN_CHROMIUM || '/usr/lib/chromium/chromium';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.txt': 'text/plain',
};

// The site at /, this folder's files at /tests/, what a test gives serve() at its
// path, and /collect recording each hit.
export async function startServer() {
  const hits = [];
  const made = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (made.has(url.pathname)) {
      res.writeHead(200, { 'Content-Type': 'text/plain' });
      res.end(made.get(url.pathname));
      return;
    }
    if (url.pathname === '/collect') {
      hits.push(url.search);
      res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'image/gif' });
      res.end('GIF89a');
      return;
    }
    const base = url.pathname.startsWith('/tests/') ? testDir : siteDir;
    const rel = url.pathname.startsWith('/tests/') ? url.pathname.slice(7) : url.pathname.slice(1);
    const file = path.resolve(base, rel || 'index.html');
    if (!file.startsWith(path.resolve(base) + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const address = `http://127.0.0.1:${server.address().port}`;
  return { address, hits, serve: (at, text) => made.set(at, text),
           close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }) };
}

// A fresh profile each time; no sandbox only where it cannot work (running as root).
export async function launchBrowser(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'pellowin-chromium-'));
  const args = [
    '--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', `--user-data-dir=${profile}`,
    '--autoplay-policy=document-user-activation-required', ...extraArgs,
  ];
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, args, headless: true,
                                           userDataDir: profile, protocolTimeout: 300000 });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, profile, close };
}

// Opens the page and collects what it logs.
export async function openPage(browser, url, { width = 1136, height = 640 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.goto(url, { waitUntil: 'load' });
  return { page, log };
}

// Waits for a scripted run's end; its exit status.
export async function scriptEnd(page, timeoutMs = 240000) {
  await page.waitForFunction(() => Module.pellowinExitStatus !== null, { timeout: timeoutMs, polling: 200 });
  return page.evaluate(() => Module.pellowinExitStatus);
}

// A file the page wrote into its in-memory file system.
export async function pageFile(page, file) {
  const b64 = await page.evaluate((f) => {
    const bytes = Module.FS.readFile(f);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, file);
  return Buffer.from(b64, 'base64');
}

// The game running: the main loop is going and a scene is on stage.
export async function gameRunning(page, timeoutMs = 120000) {
  await page.waitForFunction(() => Module.pellowinPlaying === true, { timeout: timeoutMs, polling: 100 });
}

// An HTTP answer's frame depends on the socket's timing, and its text on the
// transport (curl's or the browser's): such answers and the log lines the game
// writes about them in that frame are left out, as the desktop's golden test does.
export function comparable(trace) {
  const out = [];
  let answerFrame = null;
  for (const line of trace.split('\n').filter(Boolean)) {
    const event = JSON.parse(line);
    if (event.ev === 'http-done') {
      answerFrame = event.frame;
      continue;
    }
    if (event.ev === 'log' && event.frame === answerFrame) continue;
    answerFrame = null;
    out.push(line);
  }
  return out;
}

export function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
}

// Runs one test body with a server and a browser, closing both whatever happens.
export async function withBrowser(body, extraArgs) {
  const server = await startServer();
  const { browser, close } = await launchBrowser(extraArgs);
  try {
    await body({ server, browser });
  } catch (e) {
    fail(e.stack || String(e));
  } finally {
    await close();
    await server.close();
  }
  if (process.exitCode) process.exit(process.exitCode);
  console.log('1 passed, 0 failed');
}

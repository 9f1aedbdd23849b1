// The browser build's figures: what a phone downloads (every file the service worker keeps,
// gzip -9), the page's start to its first drawn frame and its frame intervals in a run, in
// headless chromium (SwiftShader, a 390x844 phone at pixel ratio 2, then 3), each beside a page
// that only clears its canvas, in turns in the same run; and the 3D view's scale the run settles at.
//   node bench/web_bench.js [BUILD_WEB_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { spawn, execFileSync } = require('child_process');

const ROOT = path.resolve(__dirname, '..');
const BUILD = path.resolve(process.argv[2] || path.join(ROOT, 'build-web'));
const SITE = path.join(BUILD, 'site');
const { chromium } = require(path.join(ROOT, 'tests', 'web', 'node_modules', 'playwright-core'));

function downloadSize() {
  const sw = fs.readFileSync(path.join(SITE, 'sw.js'), 'utf8');
  const files = JSON.parse(/const FILES = (\[.*\]);/.exec(sw)[1].replace(/'/g, '"')).filter((f) => f !== './');
  files.push('sw.js');
  let total = 0;
  for (const f of files) {
    const n = zlib.gzipSync(fs.readFileSync(path.join(SITE, f)), { level: 9 }).length;
    console.log(`  ${f.padEnd(24)} ${(n / 1024).toFixed(1).padStart(8)} KiB`);
    total += n;
  }
  return total;
}

// One row of make bench, printed by the benchmarks' own printer (bench/bench_row.h):
// row('what, against what', figure, 'unit', '<=', target, 'what the figure is made of').
const ROW = process.env.BENCH_ROW || path.join(ROOT, 'build', 'bench', 'bench_row');
function row(name, value, unit, op, target, detail) {
  execFileSync(ROW, [name, String(value), unit, op, String(target), detail || ''], { stdio: 'inherit' });
}

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

(async () => {
  const total = downloadSize();
  row('the browser build\'s download, every file, gzip -9', (total / 1024).toFixed(0), 'KiB', '<=', 500);

  const server = spawn(process.execPath, [path.join(ROOT, 'scripts', 'serve-web.js'), SITE, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve) => server.stdout.on('data', (b) => {
    const m = /listening (\d+)/.exec(String(b));
    if (m) resolve(m[1]);
  }));
  const exe = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const browser = await chromium.launch({ executablePath: exe, headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'] });
  // A page that only clears its WebGL canvas (the same size and antialiasing) each frame: the
  // floor the browser itself sets, taken in turns with ours in the same run.
  const rounds = [];
  for (let i = 0; i < 3; ++i) {
    rounds.push({ clear: await clearPage(browser, port, 2), ours: await ourPage(browser, port, 2) });
  }
  const atThree = { clear: await clearPage(browser, port, 3), ours: await ourPage(browser, port, 3) };
  await browser.close();
  server.kill();

  const all = (side, key) => rounds.flatMap((r) => r[side][key]);
  const oursStart = median(rounds.map((r) => r.ours.start)), clearStart = median(rounds.map((r) => r.clear.start));
  row('the page\'s start to its first drawn frame, headless chromium 390x844 ratio 2 / a page that only clears its canvas',
    (oursStart / clearStart).toFixed(3), '×', '<=', 1.5,
    `median ${oursStart} ms (${rounds.map((r) => r.ours.start).join(', ')}) against ${clearStart} ms`);
  const report = (label, ours, clear) => {
    const m = median(ours), p95 = percentile(ours, 0.95), c = median(clear);
    row(`the page's median frame interval in a ${label} / the clear-only page's`, (m / c).toFixed(3), '×', '<=', 1.25,
      `${m.toFixed(1)} ms against ${c.toFixed(1)} ms`);
    row(`the page's 95th percentile frame interval in a ${label} / the clear-only page's median`, (p95 / c).toFixed(3),
      '×', '<=', 2, `${p95.toFixed(1)} ms against ${c.toFixed(1)} ms`);
  };
  report('run at 390x844 ratio 2', all('ours', 'frames'), all('clear', 'frames'));
  console.log(`  3D view scale per axis at the end of each run: ${rounds.map((r) => r.ours.scale.toFixed(2)).join(', ')}`);
  report('run at 390x844 ratio 3', atThree.ours.frames, atThree.clear.frames);
  console.log(`  3D view scale per axis at the end of the run: ${atThree.ours.scale.toFixed(2)} (canvas at ratio 2, so ` +
    `${(atThree.ours.scale * 2).toFixed(2)} of a device pixel)`);
})();

function percentile(xs, q) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(s.length * q))];
}

function phone(browser, ratio) {
  return browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
}

// The next n frame intervals the browser gives the page.
function intervals(page, n) {
  return page.evaluate((count) => new Promise((resolve) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (times.length < count + 1) requestAnimationFrame(step);
      else resolve(times.slice(1).map((x, k) => x - times[k]));
    };
    requestAnimationFrame(step);
  }), n);
}

const CLEAR_PAGE = `<!doctype html><html><head><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{display:block;width:100vw;height:100vh}</style></head>
<body><canvas id="c"></canvas><script>
const c = document.getElementById('c'), k = Math.min(devicePixelRatio || 1, 2);
c.width = Math.round(c.clientWidth * k); c.height = Math.round(c.clientHeight * k);
const gl = c.getContext('webgl', { alpha: false, depth: true, antialias: true });
let first = 0;
function frame() {
  gl.clearColor(0.5, 0.6, 0.7, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  if (!first) first = Math.round(performance.now());
  requestAnimationFrame(frame);
}
frame();
window.firstFrame = () => first;
</script></body></html>`;

async function clearPage(browser, port, ratio) {
  const context = await phone(browser, ratio);
  await context.route((u) => u.hostname !== '127.0.0.1', (route) => route.abort());
  await context.route('**/clear-only.html', (route) => route.fulfill({ contentType: 'text/html', body: CLEAR_PAGE }));
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${port}/clear-only.html`);
  const start = await (await page.waitForFunction(() => window.firstFrame && window.firstFrame())).jsonValue();
  await page.waitForTimeout(500);
  const frames = await intervals(page, 120);
  await context.close();
  return { start, frames };
}

async function ourPage(browser, port, ratio) {
  const context = await phone(browser, ratio);
  await context.route((u) => u.hostname !== '127.0.0.1', (route) => route.abort());
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${port}/`);
  const line = await page.waitForFunction(() => {
    const t = window.trilane.dump();
    const m = t && /first frame drawn (\d+) ms after start/.exec(t);
    return m && Number(m[1]);
  }, null, { timeout: 60000 });
  const start = await line.jsonValue();
  // A run's frames as the browser paces them: Play, then the first tap.
  const play = JSON.parse(await page.evaluate(() => window.trilane.dump())).objects.find((o) => o.path === 'Canvas/Play');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { k: c.width / c.clientWidth, height: c.height };
  });
  await page.touchscreen.tap((play.rect[0] + play.rect[2] / 2) / canvas.k,
    (canvas.height - (play.rect[1] + play.rect[3] / 2)) / canvas.k);
  await page.waitForTimeout(1500);
  await page.touchscreen.tap(195, 422);
  // Time for the view's resolution to settle where the frames hold their pace.
  await page.waitForTimeout(4000);
  const frames = await intervals(page, 180);
  const scale = await page.evaluate(() => window.trilane.sceneScale());
  await context.close();
  return { start, frames, scale };
}


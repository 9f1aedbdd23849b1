// The browser build's figures: what a phone downloads (every file the service worker keeps,
// gzip -9), the page's start to its first drawn frame, and its median frame interval in
// headless chromium (SwiftShader, a 390x844 phone at pixel ratio 2). Reported, not asserted.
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

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

(async () => {
  const total = downloadSize();
  console.log(`download, all files, gzip -9: ${(total / 1024).toFixed(0)} KiB (target <= 1024 KiB)`);

  const server = spawn(process.execPath, [path.join(ROOT, 'scripts', 'serve-web.js'), SITE, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve) => server.stdout.on('data', (b) => {
    const m = /listening (\d+)/.exec(String(b));
    if (m) resolve(m[1]);
  }));
  const exe = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const browser = await chromium.launch({ executablePath: exe, headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'] });
  const starts = [], frames = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
      hasTouch: true, isMobile: true });
    await context.route((u) => u.hostname !== '127.0.0.1', (route) => route.abort());
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${port}/`);
    const line = await page.waitForFunction(() => {
      const t = window.trilane.dump();
      const m = t && /first frame drawn (\d+) ms after start/.exec(t);
      return m && Number(m[1]);
    }, null, { timeout: 60000 });
    starts.push(await line.jsonValue());
    // A run's frames as the browser paces them: Play, then the first tap.
    const play = JSON.parse(await page.evaluate(() => window.trilane.dump())).objects.find((o) => o.path === 'Canvas/Play');
    await page.touchscreen.tap((play.rect[0] + play.rect[2] / 2) / 2, (1688 - (play.rect[1] + play.rect[3] / 2)) / 2);
    await page.waitForTimeout(1500);
    await page.touchscreen.tap(195, 422);
    await page.waitForTimeout(500);
    frames.push(...await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const step = (t) => {
        times.push(t);
        if (times.length < 121) requestAnimationFrame(step);
        else resolve(times.slice(1).map((x, k) => x - times[k]));
      };
      requestAnimationFrame(step);
    })));
    await context.close();
  }
  await browser.close();
  server.kill();
  console.log(`page start to first frame, headless chromium: median ${median(starts)} ms of ${starts.join(', ')}`);
  console.log(`median frame interval in a run, headless chromium + SwiftShader: ${median(frames).toFixed(1)} ms`);
})();

// The game in a real browser: Debian's chromium (headless, WebGL through SwiftShader) driven by
// playwright-core, in a phone-sized context with touch, against the page served from 127.0.0.1.
//   node tests/web/browser_test.js [BUILD_WEB_DIR]
// Every check reads the game through window.trilane.dump(), the headless runner's dump.
'use strict';
const assert = require('assert');
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

// ---- values at the top ----
const ROOT = path.resolve(__dirname, '..', '..');
const BUILD = path.resolve(process.argv[2] || path.join(ROOT, 'build-web'));
const SITE = path.join(BUILD, 'site');  // what a static host would serve
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// Sound only after a user's gesture, as Chrome does by default (headless chromium would let any
// page play at once, and hide the fault of a page that never starts its sound).
const CHROMIUM_ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
  '--disable-background-networking', '--disable-component-update', '--no-first-run',
  '--autoplay-policy=document-user-activation-required'];
const WAIT_MS = 60000;  // SwiftShader on a busy two-core machine is slow; this is not a speed test

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// The page's server, on a free port of 127.0.0.1.
function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(ROOT, 'scripts', 'serve-web.js'), SITE, '0', '--log'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    const server = { child, answers: [] };  // "METHOD PATH STATUS BYTES [gzip]" for every answer
    let pending = '';
    child.stdout.on('data', (b) => {
      pending += String(b);
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const m = /^listening (\d+)/.exec(line);
        if (m) resolve(Object.assign(server, { url: `http://127.0.0.1:${m[1]}/` }));
        else if (line) server.answers.push(line);
      }
    });
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`server exited ${code}`)));
  });
}

// ---- reading the game ----
async function dump(page) {
  const text = await page.evaluate(() => window.trilane.dump());
  return text ? JSON.parse(text) : null;
}

// Waits until the game's state passes the test. Meanwhile a player closes any ad that shows,
// with a tap on its close button once it has one.
async function waitFor(page, what, test) {
  const deadline = Date.now() + WAIT_MS;
  let d = null;
  for (;;) {
    d = await dump(page);
    if (d && test(d)) return d;
    const close = await page.evaluate(() => window.trilane.adClosePoint());
    if (close) await page.touchscreen.tap(close.x, close.y);
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; last state: ` +
      (d ? `scene ${d.scene}, frame ${d.frame}, state ${d.gameState}, scenes ${JSON.stringify(d.scenes)}, run ${JSON.stringify(d.run)}, log tail ${JSON.stringify(d.log.slice(-4))}` : "none"));
    await page.waitForTimeout(100);
  }
}

// A run scene that has been up for 30 frames (half a second at the browser's fastest pace): a
// tap sooner could be taken for the second click of the one that loaded it, and be ignored.
function runSettled(s) {
  const loads = s.scenes || [];
  return s.scene !== 'Menu' && !!s.run && loads.length > 0 && s.frame >= loads[loads.length - 1].frame + 30;
}

// No ad covers the screen: each one the log says opened has closed (a tap would land on the ad).
function noAdShowing(s) {
  const count = (what) => s.log.filter((l) => / ad full screen content /.test(l.text) && l.text.endsWith(what)).length;
  return count('opened.') <= count('closed.');  // the oldest lines may have gone from a long log
}
function object(d, p) {
  return d.objects.find((o) => o.path === p);
}
function active(d, p) {
  const o = object(d, p);
  return !!o && o.active;
}
function buttonBound(d, binding) {
  return d.objects.find((o) => o.active && o.button && o.button.binds.includes(binding));
}
// A rect's centre in CSS pixels: rects are screen pixels from the bottom left.
function centre(page, rect) {
  const ratio = PHONE.deviceScaleFactor, height = PHONE.viewport.height * ratio;
  return { x: (rect[0] + rect[2] / 2) / ratio, y: (height - (rect[1] + rect[3] / 2)) / ratio };
}
async function tapButton(page, binding) {
  const d = await waitFor(page, `a button bound to ${binding}`, (s) => !!buttonBound(s, binding));
  const p = centre(page, buttonBound(d, binding).rect);
  await page.touchscreen.tap(p.x, p.y);
}

// A finger's swipe as a touch screen reports it, through CDP: start, moves, end.
async function swipe(page, cdp, dx, dy) {
  const x = PHONE.viewport.width / 2, y = PHONE.viewport.height / 2;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  for (let i = 1; i <= 5; ++i) {
    await cdp.send('Input.dispatchTouchEvent',
      { type: 'touchMove', touchPoints: [{ x: x + (dx * i) / 5, y: y + (dy * i) / 5 }] });
    await page.waitForTimeout(20);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Distinct colours in a PNG screenshot (8-bit RGBA or RGB, not interlaced), to tell a drawn
// screen from a blank one without any image library.
function distinctColours(png) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString('ascii', pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = data[9] === 2 ? 3 : 4;
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = width * channels;
  const prev = Buffer.alloc(stride), row = Buffer.alloc(stride), colours = new Set();
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const v = raw[y * (stride + 1) + 1 + i], a = i >= channels ? row[i - channels] : 0, b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let out = v;
      if (filter === 1) out = v + a;
      else if (filter === 2) out = v + b;
      else if (filter === 3) out = v + ((a + b) >> 1);
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        out = v + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
      }
      row[i] = out & 255;
    }
    for (let x = 0; x < width; x += 4) colours.add(row.readUIntBE(x * channels, 3));
    row.copy(prev);
  }
  return colours.size;
}

// ---- the tests ----
const tests = [];
// options.httpCache: run without the route that refuses other hosts (Playwright turns the
// browser's HTTP cache off while any route is set); the page's own policy still keeps every
// request on its origin.
function test(name, fn, options = {}) {
  tests.push({ name, fn, options });
}

test('the menu shows on a phone and is not blank', async ({ page, url }) => {
  await page.goto(url);
  const d = await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  assert.ok(buttonBound(d, 'MainMenu.Play') || d.objects.some((o) => o.path === 'Canvas/Play'), 'a Play button');
  const colours = distinctColours(await page.screenshot());
  assert.ok(colours > 20, `the screenshot has only ${colours} colours`);
});

test('Play, a tap, a swipe, a crash, the offer, game over, Play again, a second run; the coins survive a reload',
  async ({ page, url, context }) => {
    await page.goto(url);
    await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
    const play = (await dump(page)).objects.find((o) => o.path === 'Canvas/Play');
    let p = centre(page, play.rect);
    await page.touchscreen.tap(p.x, p.y);
    let d = await waitFor(page, 'a run scene', runSettled);
    const runScene = d.scene;
    assert.strictEqual(d.run.stopWatchActive, false, 'the run waits for its first tap');

    await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
    d = await waitFor(page, 'the run to start', (s) => s.run && s.run.stopWatchActive);
    const startZ = d.run.player[2];

    const cdp = await context.newCDPSession(page);
    await swipe(page, cdp, -150, 0);
    d = await waitFor(page, 'a lane change', (s) => s.run.side === 'Left' || s.gameState === 'Paused');
    assert.strictEqual(d.run.side, 'Left', 'the swipe moved the runner a lane to the left');

    d = await waitFor(page, 'a crash', (s) => s.sounds.some((x) => x.name === 'GameOver'));
    assert.ok(d.run.player[2] > startZ, 'the runner ran before the crash');
    assert.strictEqual(d.gameState, 'Paused');
    assert.ok(active(d, 'Canvas/ContinueMenu'), 'the continue offer shows');

    // The offer runs out: game over, and the interstitial over it, closed by a tap.
    d = await waitFor(page, 'game over and its ad closed', (s) => !!buttonBound(s, 'GameManager.PlayAgain') &&
      s.log.some((l) => l.text === 'Interstitial ad full screen content closed.'));
    const coins = d.prefs.ints.InGameCurrency || 0;
    assert.ok(coins > 0, 'the run banked its coins');

    await tapButton(page, 'GameManager.PlayAgain');
    d = await waitFor(page, 'the run scene again', (s) => s.scenes.length >= 3 && s.scene === runScene && runSettled(s));
    if (!d.run.stopWatchActive) await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
    d = await waitFor(page, 'the second run to move', (s) => s.run && s.run.player[2] > startZ + 10);

    // Stored within a quarter second; give IndexedDB its moment, then come back.
    await page.waitForTimeout(1000);
    await page.reload();
    d = await waitFor(page, 'the menu after the reload', (s) => s.scene === 'Menu' && s.frame > 5);
    assert.strictEqual(d.prefs.ints.InGameCurrency, coins, 'the coin balance survived the reload');
  });

test('a lost WebGL context comes back and the game draws again', async ({ page, url }) => {
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    window.loseContext = gl.getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await waitFor(page, 'the loss', (s) => s.log.some((l) => l.text === 'web: the WebGL context was lost'));
  await page.evaluate(() => window.loseContext.restoreContext());
  const d = await waitFor(page, 'the context back', (s) => s.log.some((l) => l.text === 'web: the WebGL context is back'));
  const frame = d.frame;
  await waitFor(page, 'frames after it', (s) => s.frame > frame + 10);
  const colours = distinctColours(await page.screenshot());
  assert.ok(colours > 20, `after the restore the screenshot has only ${colours} colours`);
});

test('a hidden page pauses the run, as a lost focus does', async ({ page, url }) => {
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  const play = (await dump(page)).objects.find((o) => o.path === 'Canvas/Play');
  const p = centre(page, play.rect);
  await page.touchscreen.tap(p.x, p.y);
  await waitFor(page, 'a run scene', runSettled);
  await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
  await waitFor(page, 'the run to start', (s) => s.run && s.run.stopWatchActive);
  // What the browser does when the tab goes to the background.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const d = await waitFor(page, 'the pause', (s) => s.gameState === 'Paused');
  assert.ok(active(d, 'Canvas/PausePanel'), 'the pause panel shows');
  assert.ok(!d.sounds.slice(-1).some((x) => x.name === 'GameOver'), 'a pause, not a crash');
});

// Taps a widget once it shows and has come to rest (panels may still be moving in).
async function tapPath(page, p) {
  let last = '';
  const d = await waitFor(page, `${p} to show`, (s) => {
    const rect = active(s, p) ? JSON.stringify(object(s, p).rect) : '';
    const still = rect !== '' && rect === last;
    last = rect;
    return still;
  });
  const at = centre(page, object(d, p).rect);
  await page.touchscreen.tap(at.x, at.y);
}

// The watch-an-ad buttons ask the network first: navigator.onLine, then a HEAD to the page's
// own origin; ?offline in the address makes it unreachable whatever the browser says.
test('a watch-an-ad press shows the ad online and says there is no internet with ?offline', async ({ page, url }) => {
  const watch = 'Canvas/StorePanel/StorePage/CoinAd/Watch';
  for (const offline of [false, true]) {
    await page.goto(url + (offline ? '?offline' : ''));
    await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
    await tapPath(page, 'Canvas/Shop');
    await tapPath(page, watch);
    const d = await waitFor(page, 'the answer to the press', (s) => active(s, 'Canvas/NoInternetUI') ||
      s.log.some((l) => l.text === 'Rewarded the user with a coin.'));
    assert.strictEqual(active(d, 'Canvas/NoInternetUI'), offline, offline ? 'no internet, says the game' : 'the ad shows');
  }
});

test('a link opens in a new tab that has no way back to the game', async ({ page, url, context }) => {
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  await tapPath(page, 'Canvas/Settings');
  const opened = context.waitForEvent('page', { timeout: WAIT_MS });
  await tapPath(page, 'Canvas/SettingsPanel/Website');
  const tab = await opened;
  assert.strictEqual(await tab.evaluate(() => window.opener), null, 'no opener');
  const d = await dump(page);
  assert.ok(d.log.some((l) => l.text.startsWith('open url: http')), 'the game asked for an http(s) link');
});

test('after the service worker installed, the page starts with the server stopped', async ({ page, url, server }) => {
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const keys = await caches.keys();
    if (!keys.some((k) => k.startsWith('trilane-'))) throw new Error('no cache');
  });
  server.child.kill();
  await new Promise((r) => server.child.once('exit', r));
  await page.reload();
  const d = await waitFor(page, 'the menu, offline', (s) => s.scene === 'Menu' && s.frame > 5);
  assert.ok(d.objects.length > 0);
});


// Reads the game without giving the page a user activation (Playwright's evaluate gives one,
// and would let the sound start without any gesture of the player's).
async function quiet(cdp, expression) {
  const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
  return r.result.value;
}
async function quietDump(cdp) {
  const text = await quiet(cdp, 'window.trilane.dump()');
  return text ? JSON.parse(text) : null;
}
async function quietWait(cdp, what, test) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const d = await quietDump(cdp);
    if (d && test(d)) return d;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
const SOUND_STATE = `(function() {
  if (typeof AL === 'undefined' || !AL.contexts) return 'none';
  for (var id in AL.contexts) { var c = AL.contexts[id]; if (c && c.audioCtx) return c.audioCtx.state; }
  return 'none';
})()`;

// A meter on the sound's mix (the OpenAL context's master gain): the level of the last 46 ms.
const INSTALL_METER = `(function() {
  for (var id in AL.contexts) {
    var c = AL.contexts[id];
    if (!c || !c.audioCtx) continue;
    var meter = c.audioCtx.createAnalyser();
    meter.fftSize = 2048;
    c.gain.connect(meter);
    window.soundMeter = { node: meter, data: new Float32Array(meter.fftSize) };
    return true;
  }
  return false;
})()`;
const READ_METER = `(function() {
  var m = window.soundMeter;
  m.node.getFloatTimeDomainData(m.data);
  var sum = 0;
  for (var i = 0; i < m.data.length; ++i) sum += m.data[i] * m.data[i];
  return Math.sqrt(sum / m.data.length);
})()`;
const METER_READS = 16, METER_EVERY_MS = 250;  // four seconds: twenty times the queued blocks
const SILENT_RMS = 1e-3;  // the menu's music sits far above this (about -30 dBFS and up)

test('a touch-only phone gets sound from its first tap, and the music plays on', async ({ page, url, context }) => {
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  await quietWait(cdp, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  assert.strictEqual(await quiet(cdp, SOUND_STATE), 'suspended', 'no sound before any gesture');
  const p = { x: PHONE.viewport.width / 2, y: 30 };  // the top of the menu, where a touch starts nothing
  // A finger's press, held a moment as fingers are: the browser counts it as the player's
  // gesture only when it ends, after a resume tried at its start has already been refused.
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
  await new Promise((r) => setTimeout(r, 400));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const deadline = Date.now() + WAIT_MS;
  let state = '';
  while ((state = await quiet(cdp, SOUND_STATE)) !== 'running' && Date.now() < deadline)
    await new Promise((r) => setTimeout(r, 100));
  assert.strictEqual(state, 'running', 'the sound runs after one tap');

  // The music is made in slices between frames, a few blocks queued ahead (a fifth of a second):
  // a meter on the mix hears it all along, not only the blocks there were when the sound started.
  await quiet(cdp, INSTALL_METER);
  const before = (await quietDump(cdp)).frame;
  const levels = [];
  for (let i = 0; i < METER_READS; ++i) {
    await new Promise((r) => setTimeout(r, METER_EVERY_MS));
    levels.push(await quiet(cdp, READ_METER));
  }
  const heard = levels.filter((rms) => rms > SILENT_RMS).length;
  assert.ok(heard >= METER_READS - 2, `the music plays on: levels ${JSON.stringify(levels.map((v) => +v.toFixed(4)))}`);
  assert.ok((await quietDump(cdp)).frame > before + 10, 'the frames went on meanwhile');
});

test('the first visit fetches each file once, compressed', async ({ page, url, server }) => {
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const key = (await caches.keys()).find((k) => k.startsWith('trilane-'));
    return key ? (await (await caches.open(key)).keys()).length : 0;
  });
  assert.ok(kept >= 8, `the worker keeps the build (${kept} files)`);
  const bodies = {};
  for (const a of server.answers) {
    const [method, where, status, bytes, encoding] = a.split(' ');
    if (method === 'GET' && status === '200' && Number(bytes) > 0) {
      (bodies[where] = bodies[where] || []).push(encoding || '');
    }
  }
  const twice = Object.keys(bodies).filter((k) => bodies[k].length > 1);
  assert.deepStrictEqual(twice, [], `downloaded more than once: ${JSON.stringify(bodies)}`);
  for (const f of ['/trilane.wasm', '/trilane.js']) assert.deepStrictEqual(bodies[f], ['gzip'], `${f} came gzip-compressed once`);
}, { httpCache: true });

test('the screen stays awake in a run and may sleep again on pause', async ({ page, url, context }) => {
  await context.addInitScript(() => {
    window.wakeCalls = { requested: 0, released: 0 };
    Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: {
      request: () => {
        ++window.wakeCalls.requested;
        const lock = new EventTarget();
        lock.released = false;
        lock.release = () => {
          if (!lock.released) { lock.released = true; ++window.wakeCalls.released; lock.dispatchEvent(new Event('release')); }
          return Promise.resolve();
        };
        return Promise.resolve(lock);
      } } });
  });
  await page.goto(url);
  let d = await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  const calls = () => page.evaluate(() => window.wakeCalls);
  await page.waitForTimeout(600);
  assert.deepStrictEqual(await calls(), { requested: 0, released: 0 }, 'no lock on the menu');
  const p = centre(page, d.objects.find((o) => o.path === 'Canvas/Play').rect);
  await page.touchscreen.tap(p.x, p.y);
  await waitFor(page, 'a run scene', runSettled);
  await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
  await waitFor(page, 'the run to start', (s) => s.run && s.run.stopWatchActive && s.gameState === 'Gameplay');
  const deadline = Date.now() + WAIT_MS;
  while ((await calls()).requested < 1 && Date.now() < deadline) await page.waitForTimeout(100);
  assert.deepStrictEqual(await calls(), { requested: 1, released: 0 }, 'one lock while the run is on');
  await tapButton(page, 'PauseController.PauseGame');
  d = await waitFor(page, 'the pause', (s) => s.gameState === 'Paused');
  while ((await calls()).released < 1 && Date.now() < deadline) await page.waitForTimeout(100);
  assert.deepStrictEqual(await calls(), { requested: 1, released: 1 }, 'let go on pause');
});

test('the page fills the visible viewport', async ({ page, url }) => {
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, height: innerHeight, left: r.left, right: r.right, width: innerWidth };
  });
  assert.deepStrictEqual(box, { top: 0, bottom: box.height, height: box.height, left: 0, right: box.width, width: box.width });
});


// A small phone upright and a phone on its side, at a phone's pixel ratio, and a desktop window:
// every button a player can press now is at least 44 CSS pixels each way; on a screen wider than
// tall every widget lies on the screen, on every menu screen (each panel, tab and page, and the
// character shop) as in a run.
const TARGET_SCREENS = [
  { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  // A desktop browser: clicks of the mouse (touch is on only so that waitFor can close an ad).
  { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: true, isMobile: false, mouse: true },
];
// On its side, the menu's screens in turn: what to press, what then shows and what has gone.
const MENU_TOUR = [
  ['Canvas/Missions', 'Canvas/MissionPanel'], ['Canvas/MissionPanel/Close', 'Canvas/Play', 'Canvas/MissionPanel'],
  ['Canvas/Shop', 'Canvas/StorePanel/StorePage'],
  ['Canvas/StorePanel/UpgradeTab', 'Canvas/StorePanel/UpgradePage', 'Canvas/StorePanel/StorePage'],
  ['Canvas/StorePanel/BoostTab', 'Canvas/StorePanel/BoostPage', 'Canvas/StorePanel/UpgradePage'],
  ['Canvas/StorePanel/Close', 'Canvas/Play', 'Canvas/StorePanel'],
  ['Canvas/Settings', 'Canvas/SettingsPanel'], ['Canvas/SettingsPanel/Controls', 'Canvas/ControlsPanel'],
  ['Canvas/ControlsPanel/Close', 'Canvas/SettingsPanel', 'Canvas/ControlsPanel'],
  ['Canvas/SettingsPanel/Accessibility', 'Canvas/AccessibilityPanel'],
  ['Canvas/AccessibilityPanel/Close', 'Canvas/SettingsPanel', 'Canvas/AccessibilityPanel'],
  ['Canvas/SettingsPanel/Close', 'Canvas/Play', 'Canvas/SettingsPanel'],
];
test('targets are a thumb wide at 360x640, 844x390 and 1280x720, and every screen on its side fits', async ({ browser, url }) => {
  for (const screen of TARGET_SCREENS) {
    const { viewport } = screen;
    const where = `${viewport.width}x${viewport.height}`;
    const onSide = viewport.width > viewport.height;
    const { mouse, ...options } = screen;
    const context = await browser.newContext(options);
    await context.route((u) => u.hostname !== '127.0.0.1', (route) => route.abort());
    const page = await context.newPage();
    await page.goto(url);
    let d = await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
    // Dump rects are the canvas's pixels from its bottom left.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, ratio: c.width / innerWidth };
    });
    const shown = (s) => s.objects.filter((o) => o.active && o.rect);
    const checkTargets = (s, what) => {
      for (const o of shown(s).filter((x) => x.button)) {
        const w = o.rect[2] / canvas.ratio, h = o.rect[3] / canvas.ratio;
        assert.ok(w >= 44 - 0.5 && h >= 44 - 0.5, `${where} ${what}: ${o.path} is ${w.toFixed(1)} x ${h.toFixed(1)} CSS px`);
      }
    };
    const checkInside = (s, what) => {
      for (const o of shown(s)) {
        const [x, y, w, h] = o.rect;
        assert.ok(x >= -1 && y >= -1 && x + w <= canvas.width + 1 && y + h <= canvas.height + 1,
          `${where} ${what}: ${o.path} lies at ${JSON.stringify(o.rect)} on a ${canvas.width}x${canvas.height} canvas`);
      }
    };
    const check = (s, what) => {
      checkTargets(s, what);
      if (onSide) checkInside(s, what);
    };
    const press = async (x, y) => (mouse ? page.mouse.click(x, y) : page.touchscreen.tap(x, y));
    const tapAt = async (rect) => {
      await press((rect[0] + rect[2] / 2) / canvas.ratio, viewport.height - (rect[1] + rect[3] / 2) / canvas.ratio);
    };
    check(d, 'the menu');
    if (onSide) {
      for (const [button, shows, gone] of MENU_TOUR) {
        await tapAt(object(d, button).rect);
        d = await waitFor(page, `${shows} after ${button}`, (s) => active(s, shows) && !(gone && active(s, gone)));
        check(d, shows);
      }
      await tapAt(object(d, 'Canvas/Characters').rect);
      d = await waitFor(page, 'the character shop', (s) => s.scene.startsWith('Character Selection') &&
        s.frame >= s.scenes[s.scenes.length - 1].frame + 30 && noAdShowing(s));
      check(d, 'the character shop');
      await tapAt(object(d, 'Canvas/Back').rect);
      // Settled, as a run scene is before its first tap (see runSettled), and under no ad (one in
      // two shows on the way back).
      d = await waitFor(page, 'the menu again', (s) => s.scene === 'Menu' && active(s, 'Canvas/Play') &&
        s.frame >= s.scenes[s.scenes.length - 1].frame + 30 && noAdShowing(s));
    }
    await tapAt(object(d, 'Canvas/Play').rect);
    d = await waitFor(page, 'a run scene', runSettled);
    await press(viewport.width / 2, viewport.height / 2);
    d = await waitFor(page, 'the run to start', (s) => s.run && s.run.stopWatchActive &&
      active(s, 'Canvas/InGameStuff/HeadStart'));
    checkTargets(d, 'the run');
    checkInside(d, 'the run');
    await tapAt(object(d, 'Canvas/InGameStuff/PauseButton').rect);
    d = await waitFor(page, 'the pause panel', (s) => s.gameState === 'Paused' && active(s, 'Canvas/PausePanel'));
    checkTargets(d, 'the pause panel');
    checkInside(d, 'the pause panel');
    if (await page.evaluate(() => !!document.fullscreenEnabled))
      assert.ok(active(d, 'Canvas/PausePanel/FullScreen'), `${where}: the pause panel has a full-screen button`);
    await context.close();
  }
});

// Settings' Import with the browser's file chooser and its confirmation.
async function importProgress(page, file) {
  await tapPath(page, 'Canvas/Settings');
  page.once('dialog', (dialog) => dialog.accept());
  const chooser = page.waitForEvent('filechooser', { timeout: WAIT_MS });
  await tapPath(page, 'Canvas/SettingsPanel/ImportProgress');
  await (await chooser).setFiles(file);
}

test('progress exported as a download comes back after the storage is gone', async ({ page, url, context, browser }) => {
  const crafted = path.join(BUILD, 'progress-in.txt');
  const prefs = 'trilane-prefs 1\ni InGameCurrency 4321\ni TotalGems 17\nend 2\n';
  fs.writeFileSync(crafted, `trilane-progress 1\nprefs ${prefs.length}\n${prefs}end\n`);
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  await importProgress(page, crafted);
  await waitFor(page, 'the imported balance', (s) => s.prefs.ints.InGameCurrency === 4321);

  await tapPath(page, 'Canvas/Settings');
  const download = page.waitForEvent('download', { timeout: WAIT_MS });
  await tapPath(page, 'Canvas/SettingsPanel/ExportProgress');
  const saved = path.join(BUILD, 'progress-out.txt');
  await (await download).saveAs(saved);
  assert.match(fs.readFileSync(saved, 'utf8'), /^trilane-progress 1\n[\s\S]*i InGameCurrency 4321\n/);

  // Another browser profile: nothing stored at all.
  const fresh = await browser.newContext(PHONE);
  await fresh.route((u) => u.hostname !== '127.0.0.1', (route) => route.abort());
  const other = await fresh.newPage();
  await other.goto(url);
  const d = await waitFor(other, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  assert.ok(!d.prefs.ints.InGameCurrency, 'a fresh profile has no coins');
  await importProgress(other, saved);
  const back = await waitFor(other, 'the balances back', (s) => s.prefs.ints.InGameCurrency === 4321);
  assert.strictEqual(back.prefs.ints.TotalGems, 17);

  // A damaged file is refused and changes nothing.
  const damaged = path.join(BUILD, 'progress-damaged.txt');
  fs.writeFileSync(damaged, 'trilane-progress 1\nprefs 9999\n');
  await importProgress(other, damaged);
  const refused = await waitFor(other, 'the refusal', (s) => s.log.some((l) => l.text.startsWith('progress import refused: ')));
  assert.strictEqual(refused.prefs.ints.InGameCurrency, 4321);
  await fresh.close();
});

// The Replays page of Settings, in the browser whose storage keeps the runs: the last run
// downloads as a replay file, and a replay file opens to be watched (a damaged one is refused,
// saying why, and nothing plays).
test('a kept replay downloads as a file, and a replay file opens to be watched', async ({ page, url }) => {
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  // A short run, ended from the pause panel, then back to the menu: the run is kept.
  await tapPath(page, 'Canvas/Play');
  await waitFor(page, 'a run scene', runSettled);
  await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
  await waitFor(page, 'the run to start', (s) => s.run && s.run.stopWatchActive);
  await tapButton(page, 'PauseController.PauseGame');
  await tapButton(page, 'PauseController.EndRun');
  await tapButton(page, 'GameManager.ToMenu');
  // Settled and under no ad: the menu's interstitial may show on the way back, and would take the tap.
  await waitFor(page, 'the menu again', (s) => s.scene === 'Menu' && s.scenes.length >= 3 &&
    s.frame >= s.scenes[s.scenes.length - 1].frame + 30 && noAdShowing(s));

  await tapPath(page, 'Canvas/Settings');
  await tapPath(page, 'Canvas/SettingsPanel/Ghost/Replays');
  const download = page.waitForEvent('download', { timeout: WAIT_MS });
  await tapPath(page, 'Canvas/ReplaysPanel/Replay1/Download');
  const saved = path.join(BUILD, 'replay-out.replay');
  const file = await download;
  assert.match(file.suggestedFilename(), /^run-\d{8}-\d{6}-\d{3}\.replay$/);
  await file.saveAs(saved);
  const text = fs.readFileSync(saved, 'utf8');
  assert.match(text, /^# trilane replay 1\n/, 'a replay');
  assert.match(text, /\n# path v1 /, 'with its ghost path');

  const damaged = path.join(BUILD, 'replay-damaged.replay');
  fs.writeFileSync(damaged, text.replace(/# clock [^\n]*\n/, ''));
  let chooser = page.waitForEvent('filechooser', { timeout: WAIT_MS });
  await tapPath(page, 'Canvas/ReplaysPanel/OpenReplay');
  await (await chooser).setFiles(damaged);
  let d = await waitFor(page, 'the refusal', (s) => s.log.some((l) => l.text.startsWith('Replay file: ')));
  assert.match(object(d, 'Canvas/ReplaysPanel/Note').text, /replay-damaged\.replay:1: the header has no '# clock' line/);
  assert.ok(!d.log.some((l) => l.text.startsWith('Watching a replay')), 'nothing plays');

  chooser = page.waitForEvent('filechooser', { timeout: WAIT_MS });
  await tapPath(page, 'Canvas/ReplaysPanel/OpenReplay');
  await (await chooser).setFiles(saved);
  d = await waitFor(page, 'the replay to play', (s) => s.log.some((l) => l.text.startsWith('Watching a replay of ')));
  assert.ok(d.scene !== 'Menu', `the run's scene plays (${d.scene})`);
});

test('a second tab says the game is open elsewhere and plays from memory', async ({ page, url, context }) => {
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  const second = await context.newPage();
  await second.goto(url);
  const strip = (s) => s.objects.find((o) => o.path === 'Canvas/SaveNotice/Strip/Text');
  const d = await waitFor(second, 'the notice in the second tab', (s) => s.scene === 'Menu' && s.frame > 5 &&
    strip(s) && strip(s).text === 'Progress is not being saved: Trilane is open in another tab');
  assert.ok(d.log.some((l) => l.text.startsWith('prefs: Trilane is open in another tab')), 'the log says so');
  const first = await dump(page);
  assert.ok(!active(first, 'Canvas/SaveNotice/Strip'), 'the first tab keeps saving');
  await second.close();
});

// ---- the browser's own devices: a gamepad, vibration, the system's reduced motion ----
// A pad with the standard mapping and a counting vibrate, put in the page before it loads (the
// game asks whether the browser can vibrate as it starts).
async function stubDevices(context) {
  await context.addInitScript(() => {
    const pad = { id: 'test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })), axes: [0, 0, 0, 0] };
    window.testPad = pad;
    window.vibrations = [];
    Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => [pad, null, null, null] });
    Object.defineProperty(navigator, 'vibrate', { configurable: true,
      value: (ms) => { window.vibrations.push(ms); return true; } });
  });
}
// Holds a pad button (the standard mapping's number) for a few frames, then lets go.
async function padPress(page, button) {
  for (const down of [true, false]) {
    await page.evaluate(([b, v]) => { window.testPad.buttons[b].pressed = v; window.testPad.buttons[b].value = v ? 1 : 0; },
      [button, down]);
    const f = (await dump(page)).frame;
    await waitFor(page, `pad button ${button} ${down ? 'down' : 'up'} seen`, (s) => s.frame >= f + 3);
  }
}
const PAD_A = 0, PAD_DPAD_LEFT = 14;
const vibrations = (page) => page.evaluate(() => window.vibrations.length);
// Reads the game as fast as it answers from its crash on: the shake lasts 0.4 s.
async function crashShake(page) {
  const deadline = Date.now() + WAIT_MS;
  let d;
  while (!(d = await dump(page)).sounds.some((x) => x.name === 'GameOver'))
    if (Date.now() > deadline) throw new Error('no crash');
  let most = d.run.cameraShake, reads = 1;
  for (const until = Date.now() + 800; Date.now() < until; ++reads) most = Math.max(most, (await dump(page)).run.cameraShake);
  return { most, reads, crash: d };
}

test('a standard-mapping gamepad plays the menu and the run; a crash vibrates and shakes the view', async ({ page, url, context }) => {
  await stubDevices(context);
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  await padPress(page, PAD_A);  // the menu's first button: Play
  let d = await waitFor(page, 'a run scene', runSettled);
  assert.strictEqual(d.run.stopWatchActive, false, 'the run waits for its first press');
  await padPress(page, PAD_A);
  d = await waitFor(page, 'the run to start', (s) => s.run && s.run.stopWatchActive);
  assert.ok(!d.sounds.some((x) => x.name === 'Jump'), 'A starts the run and does not also jump');
  await padPress(page, PAD_DPAD_LEFT);
  d = await waitFor(page, 'a lane change', (s) => s.run.side === 'Left' || s.gameState === 'Paused');
  assert.strictEqual(d.run.side, 'Left', 'the d-pad moved the runner a lane to the left');
  // (The page plays a fresh track each time: the crash may already have come.)
  const shake = await crashShake(page);
  assert.ok(shake.most > 0, `the crash shakes the view (${shake.reads} reads)`);
  assert.strictEqual(await vibrations(page), 1, 'one pulse for the crash');
});

test('with the system asking for reduced motion a crash moves no camera; a purchase vibrates', async ({ page, url, context }) => {
  await stubDevices(context);
  await page.emulateMedia({ reducedMotion: 'reduce' });
  const crafted = path.join(BUILD, 'progress-coins.txt');
  const prefs = 'trilane-prefs 1\ni InGameCurrency 1000\nend 1\n';
  fs.writeFileSync(crafted, `trilane-progress 1\nprefs ${prefs.length}\n${prefs}end\n`);
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame > 5);
  await importProgress(page, crafted);
  await waitFor(page, 'the imported coins', (s) => s.scene === 'Menu' && s.prefs.ints.InGameCurrency === 1000);
  await tapPath(page, 'Canvas/Shop');
  await tapButton(page, 'ShopMenu.SwitchToBoostPanel');
  await tapPath(page, 'Canvas/StorePanel/BoostPage/HeadStart/Buy');
  let d = await waitFor(page, 'the head start bought', (s) => s.prefs.ints.HeadStartNum === 1);
  assert.strictEqual(d.prefs.ints.InGameCurrency, 500);
  assert.strictEqual(await vibrations(page), 1, 'one pulse for the purchase');
  await tapPath(page, 'Canvas/StorePanel/Close');

  await tapPath(page, 'Canvas/Play');
  await waitFor(page, 'a run scene', runSettled);
  await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
  await waitFor(page, 'the run to start', (s) => s.run && s.run.stopWatchActive);
  const shake = await crashShake(page);
  assert.strictEqual(shake.most, 0, `no camera offset on the crash (${shake.reads} reads)`);
  assert.strictEqual(await vibrations(page), 2, 'and one pulse for the crash');
});

(async () => {
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: CHROMIUM_ARGS });
  let failed = 0;
  const only = process.env.TRILANE_WEB_TESTS ? new RegExp(process.env.TRILANE_WEB_TESTS) : null;
  const chosen = only ? tests.filter((t) => only.test(t.name)) : tests;
  for (const t of chosen) {
    const server = await startServer();
    const context = await browser.newContext(PHONE);
    // Nothing leaves this machine: every request off 127.0.0.1 is refused.
    if (!t.options.httpCache) await context.route((u) => u.hostname !== '127.0.0.1', (route) => route.abort());
    const offOrigin = [];
    context.on('request', (r) => { if (new URL(r.url()).hostname !== '127.0.0.1') offOrigin.push(r.url()); });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const started = Date.now();
    try {
      await t.fn({ page, url: server.url, context, server, browser });
      assert.deepStrictEqual(errors, [], 'no errors in the page');
      // (Under the route a request elsewhere is refused before it leaves; without it, none may be made.)
      if (t.options.httpCache) assert.deepStrictEqual(offOrigin, [], 'nothing asked of any other host');
      console.log(`ok   ${t.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++failed;
      console.log(`FAIL ${t.name}\n     ${e.stack || e}`);
      await page.screenshot({ path: path.join(BUILD, `failed-${tests.indexOf(t)}.png`) }).catch(() => {});
    }
    await context.close();
    server.child.kill();
  }
  await browser.close();
  console.log(failed ? `${failed} of ${chosen.length} browser tests failed` : `all ${chosen.length} browser tests passed`);
  process.exit(failed ? 1 : 0);
})();

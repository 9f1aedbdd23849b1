// Native = WebAssembly: the headless runner built for this machine and the one built with
// Emscripten (run by node) give the same dump and the same stored file, byte for byte, for the
// same scene, seed and script.
//   node tests/web/same_dump_test.js build/trilane build-web/trilane-headless.js
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [nativeBin, wasmJs] = process.argv.slice(2);
if (!nativeBin || !wasmJs) {
  console.error('usage: same_dump_test.js NATIVE_TRILANE TRILANE_HEADLESS_JS');
  process.exit(2);
}

// A few scripts across both maps: lane changes, jumps and rolls, a continue bought with coins, a
// crash and a rewarded ad, the menu's buttons, and ten minutes of the autopilot on each map.
const cases = [
  { name: 'road, swipes and a paid continue', args: ['--scene', 'SceneRoad', '--frames', '1200', '--seed', '5',
    '--pref', 'PlayAgainCoinNum=int:3', '--pref', 'music=float:-7.25'],
    script: '10 tap\n40 swipe left\n80 key-tap Up\n120 swipe right\n130 swipe right\n200 click @GameManager.SecondChance\n400 swipe down\n' },
  { name: 'train, a crash and a rewarded continue', args: ['--scene', 'SceneTrain', '--frames', '1500', '--seed', '4',
    '--ad-length', '1'], script: '10 tap\n230 click @RewardedAdInMainGame.ShowAd\n' },
  { name: 'menu, map choice and play', args: ['--scene', 'Menu', '--frames', '400', '--seed', '2',
    '--dump-at', '100'], script: '20 click Canvas/Map/Train\n60 click Canvas/Play\n200 tap\n260 swipe up\n' },
  { name: 'road, ten minutes of autopilot', args: ['--scene', 'SceneRoad', '--frames', '36000', '--autopilot',
    '--seed', '7'], script: '' },
  { name: 'train, ten minutes of autopilot', args: ['--scene', 'SceneTrain', '--frames', '36000', '--autopilot',
    '--seed', '3'], script: '' },
];

function run(command, prefix, dir, c) {
  const dump = path.join(dir, `${prefix}.json`), prefs = path.join(dir, `${prefix}.prefs`);
  const args = ['--headless', ...c.args, '--prefs', prefs, '--dump', dump];
  if (c.script) {
    fs.writeFileSync(path.join(dir, 'script.txt'), c.script);
    args.push('--input', path.join(dir, 'script.txt'));
  }
  execFileSync(command[0], [...command.slice(1), ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
  return { dump: fs.readFileSync(dump, 'utf8'), prefs: fs.existsSync(prefs) ? fs.readFileSync(prefs, 'utf8') : '' };
}

function firstDifference(a, b) {
  const la = a.split('\n'), lb = b.split('\n');
  for (let i = 0; i < Math.max(la.length, lb.length); ++i)
    if (la[i] !== lb[i]) return `line ${i + 1}:\n  native: ${la[i]}\n  wasm:   ${lb[i]}`;
  return '';
}

let failed = 0;
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'trilane-same-dump-'));
try {
  for (const c of cases) {
    const native = run([nativeBin], 'native', dir, c);
    const wasm = run([process.execPath, wasmJs], 'wasm', dir, c);
    const problem = firstDifference(native.dump, wasm.dump) || (native.prefs === wasm.prefs ? '' : 'the stored files differ');
    if (problem) {
      ++failed;
      console.log(`FAIL ${c.name}: ${problem}`);
    } else {
      console.log(`ok   ${c.name} (${native.dump.length} bytes the same)`);
    }
  }
  // A recorded run (a replay, as the window records it) plays to the same bytes in both.
  const replay = path.join(dir, 'run.replay');
  execFileSync(nativeBin, ['--headless', '--scene', 'SceneTrain', '--autopilot', '--frames', '3000', '--seed', '9',
    '--record', replay], { stdio: ['ignore', 'ignore', 'pipe'] });
  const played = (command) => execFileSync(command[0], [...command.slice(1), '--headless', '--replay', replay,
    '--dump', '-'], { stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 28 }).toString();
  const problem = firstDifference(played([nativeBin]), played([process.execPath, wasmJs]));
  cases.push({ name: 'a recorded run replayed' });
  if (problem) {
    ++failed;
    console.log(`FAIL a recorded run replayed: ${problem}`);
  } else {
    console.log('ok   a recorded run replayed');
  }
} finally {
  fs.rmSync(dir, { recursive: true, force: true });
}
console.log(failed ? `${failed} of ${cases.length} runs differ` : `all ${cases.length} runs give the same bytes`);
process.exit(failed ? 1 : 0);

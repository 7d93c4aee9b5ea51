#!/usr/bin/env node
// Records what the stub page replays: plays the native game headless through its pipe (the guided
// night by the same moves as the browser tests, then the menu's continue path on the saved record)
// and runs the fixture scripts, and writes tests/web/stub/recording.json.gz.
//
//   node tests/web/stub/record.mjs [GAME]     (default build/asan/partydoor)
//
// The stub is a test fixture for the browser tests' own code, for when no web build is at hand;
// the tests are meant for build/web/site.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { GAMEPLAY, nextTutorialTap, session, visible } from '../play.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '../../..');
const game = path.resolve(process.argv[2] ?? path.join(source, 'build/asan/partydoor'));
const env = { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy',
              ASAN_OPTIONS: 'detect_leaks=0' };

// Keeps what the tests look at: visible objects, and the two components they read.
function trim(dump) {
  const objects = [];
  for (const o of dump.objects) {
    const keep = o.path === 'Gameplay/Tutor' || o.path === 'Gameplay/GamePlayController';
    if (!o.visible && !keep) continue;
    const t = { path: o.path, visible: o.visible, x: o.x, y: o.y, w: o.w, h: o.h };
    for (const k of ['text', 'enabled', 'interactable']) if (k in o) t[k] = o[k];
    if (o.path === 'Gameplay/Tutor') {
      t.components = o.components.filter((c) => c.type === 'Tutorial')
        .map((c) => ({ type: c.type, Iterations: c.Iterations }));
    }
    if (o.path === 'Gameplay/GamePlayController') {
      t.components = o.components.filter((c) => c.state).map((c) => ({ type: c.type, state: c.state }));
    }
    objects.push(t);
  }
  return { scene: dump.scene, timeScale: dump.timeScale, objects };
}

function pipe(dataDir) {
  const child = spawn(game, ['--headless', '--script', '-', '--data-dir', dataDir], { env,
    stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: child.stdout });
  const waiting = [];
  lines.on('line', (line) => waiting.shift()?.(line));
  return {
    dump(...commands) {
      return new Promise((resolve) => {
        waiting.push((line) => resolve(JSON.parse(line)));
        child.stdin.write([...commands, 'dump', ''].join('\n'));
      });
    },
    quit() {
      child.stdin.end('quit\n');
      return new Promise((resolve) => child.on('exit', resolve));
    },
  };
}

async function guidedNight(dataDir) {
  const link = pipe(dataDir);
  const states = [];
  let dump = await link.dump('wait 1');
  states.push({ dump: trim(dump), next: { tap: 'MainMenu/NewGameButton' } });
  dump = await link.dump('tap MainMenu/NewGameButton', 'wait 1');
  for (let i = 0; i < 200; ++i) {
    const done = session(dump)?.tutorialPassed && !visible(dump, 'Gameplay/CharacterPanel');
    if (done) break;
    const tap = nextTutorialTap(dump);
    states.push({ dump: trim(dump), next: tap ? { tap } : { after: 0.5 } });
    dump = tap ? await link.dump(`tap ${tap}`, 'wait 0.3') : await link.dump('wait 0.5');
  }
  if (dump.scene !== GAMEPLAY || !session(dump)?.tutorialPassed) throw new Error('the guided night did not end');
  await link.quit();
  const record = fs.readFileSync(path.join(dataDir, 'preferences.json'), 'utf8');
  states.push({ dump: trim(dump), next: null, saves: record });
  return states;
}

async function continuePath(dataDir) {
  const link = pipe(dataDir);
  const menu = await link.dump('wait 1');
  const resumed = await link.dump('tap MainMenu/ContinueButton', 'wait 1');
  await link.quit();
  return [{ dump: trim(menu), next: { tap: 'MainMenu/ContinueButton' } }, { dump: trim(resumed), next: null }];
}

function scripts() {
  const dir = path.join(source, 'tests/fixtures/scripts');
  const out = {};
  for (const name of fs.readdirSync(dir).filter((n) => n.endsWith('.pd')).sort()) {
    const text = fs.readFileSync(path.join(dir, name), 'utf8');
    if (/^\s*screenshot\b/m.test(text)) continue;
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-record-'));
    const run = spawnSync(game, ['--headless', '--script', path.join(dir, name), '--data-dir', data],
                          { env, encoding: 'utf8', maxBuffer: 64 << 20 });
    fs.rmSync(data, { recursive: true, force: true });
    if (run.status !== 0) throw new Error(`${name}: exit ${run.status}: ${run.stderr}`);
    out[text] = run.stdout;
  }
  return out;
}

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-record-'));
try {
  const recording = { fresh: await guidedNight(dataDir), saved: await continuePath(dataDir),
                      scripts: scripts() };
  const file = path.join(here, 'recording.json.gz');
  fs.writeFileSync(file, zlib.gzipSync(JSON.stringify(recording), { level: 9 }));
  console.log(`${path.relative(source, file)}: ${recording.fresh.length} + ${recording.saved.length} screens, ` +
              `${Object.keys(recording.scripts).length} scripts, ${fs.statSync(file).size} bytes`);
} finally {
  fs.rmSync(dataDir, { recursive: true, force: true });
}

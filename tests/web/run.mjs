#!/usr/bin/env node
// The web build's tests, one scenario per run (CTest runs each as its own test, label "web"):
//
//   node tests/web/run.mjs SCENARIO [--site DIR] [--native GAME]
//
//   server     the static server: types, gzip, caching, paths that leave the site, its cap on
//              connections and its stop while a request is still coming
//   boot       the page gets ready on the menu
//   tutorial   a new game by touch, then the guided night's first steps by touch
//   continue   the whole guided night, a reload, and the menu's continue path; at the next
//              night's door the canvas is drawn only when what shows changes
//   broken     a stored preference file that is no JSON: the menu starts, the file moved aside;
//              then a saved record nested 50,000 levels deep: the menu starts fresh
//   mouse      a landscape desktop window: the canvas letterboxed, a click starts a game, Escape
//              pauses it and Space resumes
//   script     the fixture scripts give the same dump lines natively and through runScript, in
//              the live game's one module, which plays on after them
//   offline    the first visit keeps the site: without the network a reload reaches the menu and
//              starts a night, with the voices of the language played; a new build served is
//              taken whole
//
// The site is build/web/site unless --site or PARTYDOOR_WEB_SITE names another. Prints one line
// per scenario; a failure says what it waited for or what differed, and exits with code 1.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { MAX_CONNECTIONS, startServer, stopServer } from '../../tools/web/serve.mjs';
import { GamePage, SOURCE, checkSite, firstLine, newGame, openSession, playTutorial, savedRecord,
         siteFolder } from './harness.mjs';
import { GAMEPLAY, MENU, session, visible } from './play.mjs';

class Failure extends Error {}
function expect(ok, message) {
  if (!ok) throw new Failure(message);
}

// ---- server ----

function request(port, { method = 'GET', path: p, headers = {} }) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: p, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

async function server() {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-serve-'));
  const site = path.join(base, 'site');
  fs.mkdirSync(path.join(site, 'content/voices'), { recursive: true });
  const files = {
    'index.html': '<!doctype html><p>door</p>',
    'partydoor.js': 'console.log("door");'.repeat(50),
    'partydoor.wasm': Buffer.alloc(4096, 7),
    'content/a.svg': '<svg xmlns="http://www.w3.org/2000/svg"/>',
    'content/a.json': '{"a": 1}',
    'content/voices/a.ogg': Buffer.alloc(2048, 1),
    'content/f.ttf': Buffer.alloc(512, 2),
  };
  for (const [name, body] of Object.entries(files)) fs.writeFileSync(path.join(site, name), body);
  fs.writeFileSync(path.join(base, 'secret.txt'), 'outside');
  fs.symlinkSync('../../secret.txt', path.join(site, 'content/out.txt'));
  fs.symlinkSync(base, path.join(site, 'content/up'));
  fs.symlinkSync('../index.html', path.join(site, 'content/in.html'));

  const srv = await startServer({ root: site, port: 0 });
  const { port } = srv.address();
  try {
    const gz = { 'Accept-Encoding': 'gzip, deflate' };
    const cases = [
      // path, headers, status, type, gzipped
      ['/', gz, 200, 'text/html', true],
      ['/partydoor.js', gz, 200, 'application/javascript', true],
      ['/partydoor.wasm', gz, 200, 'application/wasm', true],
      ['/partydoor.wasm', {}, 200, 'application/wasm', false],
      ['/partydoor.wasm', { 'Accept-Encoding': 'gzip;q=0' }, 200, 'application/wasm', false],
      ['/content/a.svg', gz, 200, 'image/svg+xml', true],
      ['/content/a.json', gz, 200, 'application/json', true],
      ['/content/voices/a.ogg', gz, 200, 'audio/ogg', false],
      ['/content/f.ttf', gz, 200, 'font/ttf', true],
      ['/content/in.html?x=1', gz, 200, 'text/html', true],
      ['/../secret.txt', {}, 403],
      ['/content/../../secret.txt', {}, 403],
      ['/%2e%2e/secret.txt', {}, 403],
      ['/content/%2e%2e%2f%2e%2e%2fsecret.txt', {}, 403],
      ['/content/out.txt', {}, 403],
      ['/content/up/secret.txt', {}, 403],
      ['/%ff', {}, 400],
      ['/a%00b', {}, 400],
      ['/content\\..\\..\\secret.txt', {}, 400],
      ['/nothing.html', {}, 404],
      ['/content', {}, 404],
      ['/.hidden', {}, 404],
    ];
    for (const [p, headers, status, type, gzipped] of cases) {
      const res = await request(port, { path: p, headers });
      expect(res.status === status, `${p}: status ${res.status}, expected ${status}`);
      if (status !== 200) {
        expect(!res.body.toString().includes('outside'), `${p}: the answer shows a file from outside the site`);
        continue;
      }
      expect(String(res.headers['content-type']).startsWith(type), `${p}: type ${res.headers['content-type']}, expected ${type}`);
      expect((res.headers['content-encoding'] === 'gzip') === gzipped, `${p}: gzip ${res.headers['content-encoding']}, expected ${gzipped}`);
      const body = gzipped ? zlib.gunzipSync(res.body) : res.body;
      const file = fs.readFileSync(path.join(site, p.split('?')[0] === '/' ? 'index.html' : p.split('?')[0]));
      expect(body.equals(file), `${p}: the body is not the file's bytes`);
      expect(Number(res.headers['content-length']) === res.body.length, `${p}: wrong Content-Length`);
    }
    const first = await request(port, { path: '/partydoor.wasm', headers: gz });
    expect(first.headers['cache-control'] === 'no-cache', `the program's Cache-Control is ${first.headers['cache-control']}`);
    const again = await request(port, { path: '/partydoor.wasm', headers: { ...gz, 'If-None-Match': first.headers.etag } });
    expect(again.status === 304 && again.body.length === 0, `a known ETag gives ${again.status}, expected 304`);
    const head = await request(port, { method: 'HEAD', path: '/index.html' });
    expect(head.status === 200 && head.body.length === 0, 'HEAD answers with a body');
    const post = await request(port, { method: 'POST', path: '/index.html' });
    expect(post.status === 405, `POST gives ${post.status}, expected 405`);

    let busy = null;
    await startServer({ root: site, port }).then((s) => s.close(), (err) => { busy = err.message; });
    expect(busy && /in use/.test(busy) && !busy.includes('\n'), `a taken port says: ${busy}`);
    let missing = null;
    await startServer({ root: path.join(base, 'none'), port: 0 }).then((s) => s.close(), (err) => { missing = err.message; });
    expect(missing && /no site folder/.test(missing), `a missing folder says: ${missing}`);

    // No more than its cap of connections at once: the ones over it are closed as they come,
    // and once the crowd has gone a request is served again.
    const crowd = await Promise.all(Array.from({ length: MAX_CONNECTIONS + 8 }, () => openSocket(port)));
    await new Promise((r) => setTimeout(r, 300));
    const open = crowd.filter((c) => !c.closed).length;
    expect(open <= MAX_CONNECTIONS, `${open} connections held open, the cap is ${MAX_CONNECTIONS}`);
    for (const c of crowd) c.socket.destroy();
    await new Promise((r) => setTimeout(r, 100));
    expect((await request(port, { path: '/' })).status === 200, 'no answer after a crowd of connections');
  } finally {
    stopServer(srv);
    fs.rmSync(base, { recursive: true, force: true });
  }
  await stopsWhileABodyComes(site);
}

// A socket to the server that says nothing; `closed` turns true when the server closes it.
function openSocket(port) {
  return new Promise((resolve) => {
    const entry = { socket: net.connect(port, '127.0.0.1'), closed: false };
    entry.socket.on('close', () => { entry.closed = true; });
    entry.socket.on('error', () => { entry.closed = true; });
    entry.socket.on('connect', () => resolve(entry));
    entry.socket.on('close', () => resolve(entry));
  });
}

// Ctrl+C stops the server at once, also while a client is still sending a request's body.
async function stopsWhileABodyComes(site) {
  fs.mkdirSync(site, { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html>');
  const child = spawn(process.execPath, [new URL('../../tools/web/serve.mjs', import.meta.url).pathname,
                                         '--root', site, '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  try {
    const port = await new Promise((resolve, reject) => {
      let out = '';
      child.stdout.on('data', (d) => {
        out += d;
        const m = /127\.0\.0\.1:(\d+)/.exec(out);
        if (m) resolve(Number(m[1]));
      });
      child.on('exit', () => reject(new Failure(`the server ended before listening: ${out}`)));
    });
    const slow = net.connect(port, '127.0.0.1');
    await new Promise((r) => slow.on('connect', r));
    slow.write('POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\nthe start of a body');
    await new Promise((r) => setTimeout(r, 200));
    const exited = new Promise((r) => child.on('exit', (code) => r(code)));
    child.kill('SIGINT');
    const code = await Promise.race([exited, new Promise((r) => setTimeout(() => r('still running'), 3000))]);
    expect(code === 0, `after Ctrl+C with a body still coming the server ${code === 'still running' ? 'is still running' : `exited with ${code}`}`);
    slow.destroy();
  } finally {
    child.kill('SIGKILL');
  }
}

// ---- the browser ----

async function withGame(site, body) {
  const session = await openSession(site);
  try {
    const game = await GamePage.open(session);
    await body(game, session);
  } finally {
    await session.close();
  }
}

async function boot(site) {
  await withGame(site, async (game) => {
    const dump = await game.dump();
    expect(dump.scene === MENU, `the page got ready on ${dump.scene}, not the menu`);
    expect(visible(dump, 'MainMenu/NewGameButton'), 'the menu shows no new-game button');
    const marks = await game.page.evaluate(() => performance.getEntriesByName('partydoor-first-frame').length);
    expect(marks === 1, `${marks} 'partydoor-first-frame' marks, expected 1`);
  });
}

async function tutorial(site) {
  await withGame(site, async (game) => {
    await newGame(game);
    const start = session(await game.dump());
    expect(start.tutorialPassed === false, 'a new game starts with the tutorial passed');
    const { dump, shown } = await playTutorial(game, (d) => (session(d)?.given ?? []).includes('Candy'));
    expect(JSON.stringify(shown) === '[0,1,2]', `the steps showed in the order ${JSON.stringify(shown)}, expected [0,1,2]`);
    expect(session(dump).night === 1 && session(dump).guestAtDoor, `after the candy: ${JSON.stringify(session(dump))}`);
  });
}

// A desktop browser's landscape window and its mouse: the canvas is the design canvas's shape,
// centred, and a click (pressed on the canvas, released through the window) starts a game.
async function mouse(site) {
  const desktop = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
  const session = await openSession(site, desktop);
  try {
    const game = await GamePage.open(session);
    const r = await game.canvasRect();
    expect(Math.abs(r.height - 720) < 1 && Math.abs(r.width - 405) < 1 && Math.abs(r.left - (1280 - r.width) / 2) < 1,
           `the canvas on a 1280×720 window is ${JSON.stringify(r)}, expected 405×720 in the middle`);
    const menu = await game.dump();
    const button = menu.objects.find((o) => o.path === 'MainMenu/NewGameButton');
    expect(button && button.visible, 'the menu shows no new-game button');
    const p = await game.toPage(button.x, button.y);
    await game.page.mouse.click(p.x, p.y);
    await game.waitFor('the night after a click on new game', (d) => d.scene === GAMEPLAY, 20000);
    // The desktop window's keys: Escape opens the pause menu, Space resumes.
    await game.page.keyboard.press('Escape');
    await game.waitFor('the pause menu after Escape', (d) => visible(d, 'Gameplay/PauseMenu') && d.timeScale === 0);
    await game.page.keyboard.press('Space');
    await game.waitFor('the night going on after Space', (d) => !visible(d, 'Gameplay/PauseMenu') && d.timeScale === 1);
  } finally {
    await session.close();
  }
}

// The stored files of the page's lasting storage (emscripten's IDBFS): path → text, or with `put`
// also writes the files given (as IDBFS stores a file: its mode and its bytes).
async function storedFiles(page, put = {}) {
  return page.evaluate(async (put) => {
    const request = (r) => new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const files = {};
    // IDBFS keeps a mount point's files in a database named after it.
    for (const { name } of await indexedDB.databases()) {
      if (name !== '/data') continue;
      const db = await request(indexedDB.open(name));
      try {
        for (const store of db.objectStoreNames) {
          const tx = db.transaction(store, 'readwrite');
          for (const [key, text] of Object.entries(put)) {
            await request(tx.objectStore(store).put(
              { timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) }, key));
          }
          for (const key of await request(tx.objectStore(store).getAllKeys())) {
            const entry = await request(tx.objectStore(store).get(key));
            if (entry && entry.contents) files[key] = new TextDecoder().decode(entry.contents);
          }
        }
      } finally {
        db.close();
      }
    }
    return files;
  }, put);
}

// A stored preference file that is no JSON: the page still starts on the menu (a new player's,
// with nothing to continue), and the broken file is moved aside in the lasting storage, not lost.
async function broken(site) {
  await withGame(site, async (game) => {
    const garbage = '{"Progress": "{\\"Session\\": tru';
    const before = await storedFiles(game.page, { '/data/preferences.json': garbage });
    expect(before['/data/preferences.json'] === garbage, 'the broken file could not be planted in IndexedDB');
    await game.reload();
    const menu = await game.waitFor('the menu after the reload', (d) => d.scene === MENU && visible(d, 'MainMenu/NewGameButton') && d);
    expect(!visible(menu, 'MainMenu/ContinueButton'), 'the menu offers to continue a broken record');
    const end = Date.now() + 10000;
    let files;
    while (!Object.values(files = await storedFiles(game.page)).includes(garbage) ||
           files['/data/preferences.json'] === garbage) {
      expect(Date.now() < end, `the broken file was not moved aside in IndexedDB: ${JSON.stringify(Object.keys(files))}`);
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    const aside = Object.keys(files).find((k) => files[k] === garbage);
    expect(/^\/data\/preferences\.json\.unreadable-\d+$/.test(aside), `the broken file went to ${aside}`);

    // A saved record nested 50,000 levels deep is refused unparsed: the page gets ready on a new
    // player's menu.
    const deep = JSON.stringify({
      Progress: '{"Session":{"Gold":' + '['.repeat(50000) + ']'.repeat(50000) + '},"Tutor":{"IsPassed":true}}',
    });
    await storedFiles(game.page, { '/data/preferences.json': deep });
    await game.reload();
    const fresh = await game.waitFor('the menu after a record nested 50,000 levels deep',
      (d) => d.scene === MENU && visible(d, 'MainMenu/NewGameButton') && d);
    expect(!visible(fresh, 'MainMenu/ContinueButton'), 'the menu offers to continue a record nested 50,000 levels deep');
  });
}

const lastNumber = (text) => {
  const all = String(text ?? '').match(/-?\d+/g);
  return all ? Number(all[all.length - 1]) : null;
};

async function continueRun(site) {
  await withGame(site, async (game) => {
    await newGame(game);
    const { shown } = await playTutorial(game,
      (d) => session(d)?.tutorialPassed && !visible(d, 'Gameplay/CharacterPanel'));
    expect(shown.length >= 6, `only the steps ${JSON.stringify(shown)} showed`);
    // The end of the guided night saves the record; it reaches IndexedDB a moment later.
    const end = Date.now() + 10000;
    let saved = null;
    while (!(saved = await savedRecord(game.page))?.progress?.Tutor?.IsPassed) {
      expect(Date.now() < end, saved ? `the record in IndexedDB (${saved.where}) has the tutorial not passed`
                                     : 'no saved record in IndexedDB 10 s after the guided night');
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    const record = saved.progress.Session;

    await game.reload();
    const menu = await game.waitFor('the continue button after the reload',
                                    (d) => d.scene === MENU && visible(d, 'MainMenu/ContinueButton') && d, 20000);
    await game.tap('MainMenu/ContinueButton', menu);
    // The scene comes up first and takes the record in a moment later, as natively.
    const wallet = (d) => lastNumber(d.objects.find((o) => o.path === 'Gameplay/TopBar/Wallet/Text')?.text);
    await game.waitFor(`the night ${record.CurrentNight + 1} of the record with its wallet of ${record.Gold} ` +
                       'and the tutorial passed',
                       (d) => d.scene === GAMEPLAY && session(d)?.tutorialPassed === true &&
                              session(d).night === record.CurrentNight + 1 && wallet(d) === record.Gold,
                       10000, 100,
                       (d) => `scene ${d.scene}, state ${JSON.stringify(session(d))}, wallet ${wallet(d)}`);

    // From the shop into the night, to a guest waiting at the door of the plain room: the room's
    // decoration shows nothing as it swings, and the canvas is drawn only when what shows changes
    // (the clock, once a second).
    for (const end = Date.now() + 30000; ;) {
      const d = await game.dump();
      if (session(d)?.guestAtDoor === true) break;
      expect(Date.now() < end, `no guest at the door 30 s into the night (${JSON.stringify(session(d))})`);
      for (const next of ['Gameplay/ShopPanel/NextDayButton', 'Gameplay/CharacterPanel']) {
        if (visible(d, next)) await game.tap(next, d);
      }
      await new Promise((resolve) => setTimeout(resolve, 300));
    }
    // The guest's last steps and the words it says, typed out.
    await new Promise((resolve) => setTimeout(resolve, 4000));
    const before = await game.page.evaluate(() => window.partydoor.drawnFrames());
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const drawn = await game.page.evaluate(() => window.partydoor.drawnFrames()) - before;
    expect(drawn <= 12, `the canvas was drawn ${drawn} times in 2 s of a guest waiting at the door`);
  });
}

// ---- the same script natively and in the page ----

function fixtureScripts() {
  const dir = path.join(SOURCE, 'tests/fixtures/scripts');
  return fs.readdirSync(dir).filter((n) => n.endsWith('.pd')).sort()
    .map((name) => ({ name, text: fs.readFileSync(path.join(dir, name), 'utf8') }))
    .filter(({ text }) => !/^\s*screenshot\b/m.test(text));
}

// Starts the native game on a script; the run goes on beside the page's, and `output()` waits for
// its standard output. A run that is still going when the test ends is stopped.
function startNative(game, text) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-native-'));
  const file = path.join(data, 'script.pd');
  fs.writeFileSync(file, text);
  const env = { SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', ...process.env };
  const child = spawn(game, ['--headless', '--script', file, '--data-dir', path.join(data, 'data')],
                      { env, stdio: ['ignore', 'pipe', 'pipe'] });
  const out = [], err = [];
  child.stdout.on('data', (c) => out.push(c));
  child.stderr.on('data', (c) => err.push(c));
  // A stop for a run that hangs, not a goal: the sanitizer build's five nights beside the rest of
  // the suite have taken over two minutes. CTest gives the whole test 300 s.
  const timer = setTimeout(() => child.kill('SIGTERM'), 240000);
  // Never rejects, so that a run nobody waits for yet cannot end the test on its own.
  const ended = new Promise((resolve) => {
    child.on('error', (error) => resolve({ status: null, signal: null, error }));
    child.on('close', (status, signal) => resolve({ status, signal, error: undefined }));
  }).then((run) => {
    clearTimeout(timer);
    fs.rmSync(data, { recursive: true, force: true });
    return run;
  });
  return {
    stop: () => child.exitCode === null && child.signalCode === null && child.kill('SIGKILL'),
    output: async () => {
      const run = await ended;
      const stderr = Buffer.concat(err).toString('utf8');
      expect(run.status === 0, `the native game ended with ${run.status ?? run.signal}: ${firstLine(stderr || run.error)}`);
      return Buffer.concat(out).toString('utf8');
    },
  };
}

// Where two dump lines first part: the first object (or key) whose JSON differs.
function firstDifference(a, b) {
  let x, y;
  try {
    x = JSON.parse(a);
    y = JSON.parse(b);
  } catch {
    return `${a.slice(0, 200)} / ${b.slice(0, 200)}`;
  }
  for (const key of ['scene', 'timeScale']) {
    if (JSON.stringify(x[key]) !== JSON.stringify(y[key])) return `${key}: ${JSON.stringify(x[key])} / ${JSON.stringify(y[key])}`;
  }
  const n = Math.max(x.objects.length, y.objects.length);
  for (let i = 0; i < n; ++i) {
    const p = JSON.stringify(x.objects[i]), q = JSON.stringify(y.objects[i]);
    if (p !== q) return `object ${i}: native ${String(p).slice(0, 300)} / web ${String(q).slice(0, 300)}`;
  }
  return 'the same JSON, spelt differently';
}

async function script(site, native) {
  expect(native && fs.existsSync(native), `no native game at ${native}: give it with --native`);
  const scripts = fixtureScripts();
  expect(scripts.length > 0, 'no fixture script without a screenshot');
  // The native runs go on while the page plays the same scripts, which takes it a few seconds:
  // the browser is closed again long before the sanitizer build is through.
  const natives = scripts.map(({ text }) => startNative(native, text));
  try {
    const pages = [];
    const session = await openSession(site);
    try {
      // The scripts run in the live game's module: the page makes one instance of it.
      await session.context.addInitScript(() => {
        const instantiate = WebAssembly.instantiate;
        window.partydoorInstances = 0;
        WebAssembly.instantiate = function (...args) {
          window.partydoorInstances += 1;
          return instantiate.apply(this, args);
        };
      });
      const game = await GamePage.open(session);
      for (const { name, text } of scripts) {
        pages.push(await playInPage(game, name, text));
        if (pages.at(-1).failed) break;
      }
      const instances = await game.page.evaluate(() => window.partydoorInstances);
      expect(instances === 1, `the page made ${instances} instances of the game's module, not one`);
      // The live game beside them is as it was: still on its menu, and it still plays.
      await newGame(game);
    } finally {
      await session.close();
    }
    for (const [index, { name }] of scripts.entries()) {
      await compareScript(name, natives[index], pages[index]);
    }
  } finally {
    natives.forEach((run) => run.stop());
  }
}

// The dump lines of one fixture script through the page, or the failure that stopped it.
async function playInPage(game, name, text) {
  try {
    return { got: String(await game.page.evaluate((t) => window.partydoor.runScript(t), text)).split('\n').filter(Boolean) };
  } catch (err) {
    return { failed: new Failure(`${name}: runScript failed: ${firstLine(err)}${game.errorNote()}`) };
  }
}

// The dump lines a fixture script gave natively and in the page: the same lines.
async function compareScript(name, nativeRun, { got, failed }) {
  const want = (await nativeRun.output()).split('\n').filter(Boolean);
  if (failed) throw failed;
  expect(want.length > 0, `${name}: the native game printed no dump line`);
  expect(got.length === want.length, `${name}: ${got.length} dump lines in the page, ${want.length} natively`);
  want.forEach((line, i) => {
    expect(got[i] === line, `${name}: dump line ${i + 1} differs: ${firstDifference(line, got[i])}`);
  });
}

// ---- offline ----

// What the site's service worker keeps: {names of its caches, files of each, relative to the site}.
async function kept(page) {
  return page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1));
    }
    return out;
  });
}

// Polls `test` on the page until it gives something truthy, across the page's own reloads.
async function pollPage(game, what, test, arg, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    try {
      last = await game.page.evaluate(test, arg);
      if (last) return last;
    } catch (err) {
      last = firstLine(err);  // the page is loading again
    }
    if (Date.now() > end) throw new Failure(`timed out waiting for ${what} (${JSON.stringify(last)})` + game.errorNote());
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

function filesUnder(folder, prefix = '') {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((e) => e.isDirectory()
    ? filesUnder(path.join(folder, e.name), `${prefix}${e.name}/`) : [`${prefix}${e.name}`]);
}

async function offline(site) {
  // The stand-in page replays screens: it has no site to keep.
  if (fs.existsSync(path.join(site, 'stub.js'))) {
    console.log('web offline: nothing to keep on the stand-in page');
    return;
  }
  // A copy of the site, since a new build is served by changing it.
  const base = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-offline-'));
  const served = path.join(base, 'site');
  fs.cpSync(site, served, { recursive: true });
  const browser = await openSession(served);
  try {
    const game = await GamePage.open(browser);
    const sounds = [];
    game.page.on('console', (msg) => {
      if (msg.text().includes('cannot play the sound')) sounds.push(msg.text());
    });
    // The first visit: the worker takes the page once it has the whole site.
    await pollPage(game, 'the service worker to answer for the page', () => navigator.serviceWorker.controller !== null);
    const first = Object.keys(await kept(game.page));
    expect(first.length === 1 && first[0].startsWith('partydoor-'), `the caches after the first visit: ${JSON.stringify(first)}`);
    const files = filesUnder(served).filter((f) => f !== 'sw.js' && !f.startsWith('content/voices/'));
    const firstFiles = (await kept(game.page))[first[0]];
    const missing = files.filter((f) => !firstFiles.includes(f));
    expect(missing.length === 0, `the first visit kept no ${missing.slice(0, 5).join(', ')} (${missing.length} files)`);
    // A night in English speaks, and every English voice is kept.
    await newGame(game);
    const english = filesUnder(path.join(served, 'content/voices/en')).map((f) => `content/voices/en/${f}`);
    expect(english.length > 0, 'the site has no English voices');
    await pollPage(game, `the ${english.length} English voices in the cache`, async ([name, want]) => {
      const cache = await caches.open(name);
      const have = new Set((await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)));
      return want.every((f) => have.has(f));
    }, [first[0], english]);

    // Without the network: a reload reaches the menu, and a night starts and speaks.
    await browser.context.setOffline(true);
    await game.reload();
    const menu = await game.dump();
    expect(menu.scene === MENU, `offline, the page got ready on ${menu.scene}, not the menu`);
    await game.tap(visible(menu, 'MainMenu/ContinueButton') ? 'MainMenu/ContinueButton' : 'MainMenu/NewGameButton', menu);
    await game.waitFor('an offline night', (d) => d.scene === GAMEPLAY && session(d)?.playing !== undefined, 20000);
    await new Promise((resolve) => setTimeout(resolve, 3000));
    expect(sounds.length === 0, `offline, sounds went missing: ${sounds.slice(0, 3).join(' | ')}`);

    // A new build served: the page takes it whole, on the menu, and the old version is gone.
    await browser.context.setOffline(false);
    fs.writeFileSync(path.join(served, 'index.html'), fs.readFileSync(path.join(served, 'index.html'), 'utf8')
      .replace('<head>', '<head>\n<meta name="partydoor-build" content="second">'));
    const stamp = spawnSync(process.execPath, [path.join(SOURCE, 'tools/web/offline.mjs'), served], { encoding: 'utf8' });
    expect(stamp.status === 0, `tools/web/offline.mjs failed: ${stamp.stderr}`);
    await game.reload();
    await pollPage(game, 'the new build on the page', () =>
      document.querySelector('meta[name="partydoor-build"]') !== null && navigator.serviceWorker.controller !== null);
    await game.waitForReady(60000);
    const now = await kept(game.page);
    const names = Object.keys(now);
    expect(names.length === 1 && names[0] !== first[0], `the caches after the new build: ${JSON.stringify(names)} (before: ${first[0]})`);
    const carried = english.filter((f) => !now[names[0]].includes(f));
    expect(carried.length === 0, `the new version lacks ${carried.length} English voices the old one kept`);
  } finally {
    await browser.close();
    fs.rmSync(base, { recursive: true, force: true });
  }
}

// ---- main ----

const SCENARIOS = { server, boot, tutorial, continue: continueRun, broken, mouse, script, offline };

async function main() {
  const args = process.argv.slice(2);
  const name = args[0];
  let site = null, native = null;
  for (let i = 1; i < args.length; ++i) {
    if (args[i] === '--site') site = args[++i];
    else if (args[i] === '--native') native = args[++i];
    else {
      console.error(`run.mjs: unknown option '${args[i]}'`);
      process.exit(2);
    }
  }
  if (!SCENARIOS[name]) {
    console.error(`usage: run.mjs ${Object.keys(SCENARIOS).join('|')} [--site DIR] [--native GAME]`);
    process.exit(2);
  }
  const folder = siteFolder(site);
  const started = Date.now();
  try {
    if (name !== 'server') checkSite(folder);
    await SCENARIOS[name](folder, native);
  } catch (err) {
    // A fault of ours or of the page is said in its message; only a slip in this code needs the stack.
    const plain = err instanceof Failure || err?.name === 'Error' || err?.name === 'TimeoutError';
    console.error(`web ${name}: FAILED: ${plain ? err.message : (err?.stack ?? err)}`);
    if (name !== 'server') console.error(`(site: ${folder})`);
    process.exit(1);
  }
  console.log(`web ${name}: ok (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

main();

#!/usr/bin/env node
// Prints the web build's figures in headless Chromium as a phone (touch, 390×844, scale 3):
//
//   (i)   the first download: bytes on the wire (gzip, headers included) of everything the page
//         fetches until window.partydoor.ready, voices left out (goal: 800 KB or less);
//   (ii)  page load to the first menu frame: navigation start to the 'partydoor-first-frame'
//         mark, the median of several cold loads, and of reloads with a warm cache (goal: < 1 s);
//   (iii) CPU during a night: a performance trace of ~10 s of a night after the guided one, its
//         longest task and how many took over 16 ms (goal: none).
//
//   node tools/web/measure.mjs [--site DIR] [--loads N] [--seconds S] [--trace FILE] [--scale K]
//
// --scale gives another device scale (default 3), to see what the canvas's size costs.
//
// Figures only: it fails only when it cannot measure. Start it after tools/setup.sh web.
import fs from 'node:fs';
import path from 'node:path';
import { GamePage, PHONE, newGame, openSession, playTutorial, siteFolder } from '../../tests/web/harness.mjs';
import { session, visible } from '../../tests/web/play.mjs';

const KB = 1000;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

function parseArgs(argv) {
  const opts = { site: null, loads: 7, seconds: 10, trace: null, scale: 3 };
  for (let i = 0; i < argv.length; ++i) {
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a value`);
      return argv[++i];
    };
    switch (argv[i]) {
      case '--site': opts.site = value(); break;
      case '--loads': opts.loads = Math.max(1, Number.parseInt(value(), 10) || 0); break;
      case '--seconds': opts.seconds = Math.max(1, Number(value()) || 0); break;
      case '--trace': opts.trace = value(); break;
      case '--scale': opts.scale = Math.max(0.5, Number(value()) || 0); break;
      default: throw new Error(`unknown option '${argv[i]}'`);
    }
  }
  return opts;
}

function kindOf(url) {
  const p = new URL(url).pathname;
  if (p.includes('/voices/')) return 'voices';
  const ext = path.extname(p).toLowerCase();
  if (p === '/' || ext === '.html') return 'page';
  if (['.js', '.wasm', '.data', '.pack'].includes(ext)) return `program (${ext})`;
  if (['.svg', '.png', '.jpg'].includes(ext)) return 'pictures';
  if (['.ogg', '.opus', '.wav'].includes(ext)) return 'audio';
  if (['.ttf', '.woff2'].includes(ext)) return 'font';
  if (ext === '.json') return 'content data (.json)';
  return 'other';
}

// (i): a cold page in a fresh context; every response's bytes on the wire until ready.
async function firstDownload(s) {
  const page = await s.context.newPage();
  const cdp = await s.context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  const urls = new Map();
  const done = [];
  let counting = true;
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  cdp.on('Network.loadingFinished', (e) => {
    if (counting) done.push({ url: urls.get(e.requestId), bytes: e.encodedDataLength });
  });
  const game = new GamePage(page);
  await game.load(s.url);
  counting = false;
  await page.close();

  const byKind = new Map();
  for (const { url, bytes } of done) {
    if (!url || url.startsWith('data:')) continue;
    const k = kindOf(url);
    const entry = byKind.get(k) ?? { files: 0, bytes: 0 };
    entry.files += 1;
    entry.bytes += bytes;
    byKind.set(k, entry);
  }
  const total = [...byKind].filter(([k]) => k !== 'voices').reduce((n, [, e]) => n + e.bytes, 0);
  const files = [...byKind].filter(([k]) => k !== 'voices').reduce((n, [, e]) => n + e.files, 0);
  console.log(`(i) first download until ready, gzipped, without voices: ${(total / KB).toFixed(1)} KB ` +
              `in ${files} files (goal: 800 KB or less)`);
  for (const [k, e] of [...byKind].sort((a, b) => b[1].bytes - a[1].bytes)) {
    const note = k === 'voices' ? '  (left out of the total)' : '';
    console.log(`      ${k.padEnd(22)} ${String(e.files).padStart(4)} files ${(e.bytes / KB).toFixed(1).padStart(9)} KB${note}`);
  }
  const largest = done.filter((d) => d.url && !d.url.includes('/voices/')).sort((a, b) => b.bytes - a.bytes).slice(0, 3);
  console.log(`      largest: ${largest.map((d) => `${new URL(d.url).pathname} ${(d.bytes / KB).toFixed(1)} KB`).join(', ')}`);
}

async function firstFrameMs(page) {
  return page.evaluate(() => performance.getEntriesByName('partydoor-first-frame')[0]?.startTime ?? null);
}

// (ii): cold loads, each in a fresh context, then reloads of one page with its cache warm.
async function loadTimes(s, loads) {
  const cold = [];
  for (let i = 0; i < loads; ++i) {
    const context = await s.browser.newContext(s.contextOptions);
    const game = new GamePage(await context.newPage());
    await game.load(s.url);
    cold.push(await firstFrameMs(game.page));
    await context.close();
  }
  const warm = [];
  const game = new GamePage(await s.context.newPage());
  await game.load(s.url);
  for (let i = 0; i < loads; ++i) {
    await game.reload();
    warm.push(await firstFrameMs(game.page));
  }
  await game.page.close();
  const fmt = (xs) => `median ${median(xs).toFixed(0)} ms (${Math.min(...xs).toFixed(0)} to ${Math.max(...xs).toFixed(0)})`;
  if (cold.some((x) => x === null)) throw new Error("the page set no 'partydoor-first-frame' mark");
  console.log(`(ii) navigation start to the first menu frame, ${loads} cold loads: ${fmt(cold)} (goal: under 1000 ms)`);
  console.log(`     the same with a warm cache, ${loads} reloads: ${fmt(warm)}`);
}

// (iii): the guided night played through by touch, then a trace of the night that goes on.
async function nightTrace(s, seconds, traceFile) {
  const game = new GamePage(await s.context.newPage());
  await game.load(s.url);
  await newGame(game);
  await playTutorial(game, (d) => session(d)?.tutorialPassed && !visible(d, 'Gameplay/CharacterPanel'));
  // The frame rate first, untraced: tracing itself costs the page some time.
  const untraced = await game.page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      ++frames;
      if (now - start < ms) requestAnimationFrame(tick);
      else resolve(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(tick);
  }), 3000);
  const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel',
                      'blink.user_timing', '__metadata'];
  await s.browser.startTracing(game.page, { categories });
  const night = session(await game.dump());
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = session(await game.dump());
  const buffer = await s.browser.stopTracing();
  // The canvas's pixels per CSS pixel: the page draws fewer on a device too slow for its screen's.
  const drawn = await game.page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    return canvas ? canvas.width / canvas.getBoundingClientRect().width : 0;
  });
  if (traceFile) fs.writeFileSync(traceFile, buffer);
  await game.page.close();

  const events = JSON.parse(buffer.toString()).traceEvents ?? [];
  const threads = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') threads.set(`${e.pid}:${e.tid}`, e.args?.name ?? '?');
  }
  // The page's renderer: the process whose main thread ran its animation frames.
  const frames = events.filter((e) => e.name === 'FireAnimationFrame');
  const pid = frames.length ? median(frames.map((e) => e.pid)) : null;
  // Top-level tasks only: a task run inside another is part of it.
  const tasks = new Map();
  const ends = new Map();
  const runs = events.filter((e) => e.name === 'RunTask' && e.ph === 'X' && (pid === null || e.pid === pid))
    .sort((a, b) => a.ts - b.ts);
  for (const e of runs) {
    const name = threads.get(`${e.pid}:${e.tid}`) ?? `thread ${e.tid}`;
    if (!/CrRendererMain|Worker/i.test(name)) continue;
    const key = `${e.pid}:${e.tid}`;
    if (e.ts < (ends.get(key) ?? -Infinity)) continue;
    ends.set(key, e.ts + e.dur);
    const list = tasks.get(name) ?? [];
    list.push(e.dur / 1000);
    tasks.set(name, list);
  }
  const state = (st) => (st ? `night ${st.night}, guest ${st.guest}, ${st.playing ? 'playing' : 'not playing'}` : 'no night');
  console.log(`(iii) ${seconds} s of a night (${state(night)} → ${state(after)}): ` +
              `${frames.length} animation frames traced (${(frames.length / seconds).toFixed(1)} per second; ` +
              `${untraced.toFixed(1)} per second untraced just before), drawn at ${drawn.toFixed(2)} ` +
              `canvas pixels per CSS pixel`);
  if (tasks.size === 0) console.log('      no tasks in the trace of the page');
  const stamps = runs.map((e) => e.ts);
  const windowMs = stamps.length ? (Math.max(...runs.map((e) => e.ts + e.dur)) - Math.min(...stamps)) / 1000
                                 : seconds * 1000;
  for (const [name, list] of tasks) {
    const busy = list.reduce((a, b) => a + b, 0);
    const longest = Math.max(...list);
    const over16 = list.filter((d) => d > 16).length;
    const over50 = list.filter((d) => d > 50).length;
    console.log(`      ${name}: ${list.length} tasks, longest ${longest.toFixed(1)} ms, ${over16} over 16 ms ` +
                `(goal: none), ${over50} over 50 ms, busy ${(100 * busy / windowMs).toFixed(1)} % of the time` +
                (name === 'CrRendererMain' && frames.length ? `, ${(busy / frames.length).toFixed(2)} ms per frame` : ''));
  }
  // Where the main thread's time goes: the game's own frame (its animation-frame callback)
  // against the browser's work of putting the canvas on screen.
  if (frames.length) {
    const mainKey = [...threads].find(([k, n]) => n === 'CrRendererMain' && k.startsWith(`${pid}:`))?.[0];
    const share = (eventName) => {
      const list = events.filter((e) => e.name === eventName && e.ph === 'X' && `${e.pid}:${e.tid}` === mainKey)
        .map((e) => e.dur / 1000);
      return { perFrame: list.reduce((a, b) => a + b, 0) / frames.length, longest: list.length ? Math.max(...list) : 0 };
    };
    const game = share('FireAnimationFrame');
    const commit = share('Commit');
    const paint = share('Paint');
    console.log(`      of the main thread per frame: the game's frame ${game.perFrame.toFixed(2)} ms ` +
                `(longest ${game.longest.toFixed(1)} ms), the browser committing it ${commit.perFrame.toFixed(2)} ms ` +
                `(longest ${commit.longest.toFixed(1)} ms), painting ${paint.perFrame.toFixed(2)} ms`);
  }
}

async function main() {
  let opts;
  try {
    opts = parseArgs(process.argv.slice(2));
  } catch (err) {
    console.error(`measure.mjs: ${err.message}`);
    process.exit(2);
  }
  const site = siteFolder(opts.site);
  let s;
  try {
    s = await openSession(site, { deviceScaleFactor: opts.scale });
    s.contextOptions = { ...PHONE, deviceScaleFactor: opts.scale };
    console.log(`site: ${site}, a phone of 390×844 at device scale ${opts.scale}`);
    await firstDownload(s);
    await loadTimes(s, opts.loads);
    await nightTrace(s, opts.seconds, opts.trace);
  } catch (err) {
    console.error(`measure.mjs: ${String(err.message ?? err)}`);
    process.exitCode = 1;
  } finally {
    await s?.close();
  }
}

main();

// The browser side of the web tests and tools: serves a site folder on a free loopback port,
// opens it in Debian's headless Chromium as a phone would (touch, 390×844 at device scale 3),
// and reads and taps the game through the page's window.partydoor.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../tools/web/serve.mjs';
import { GAMEPLAY, MENU, nextTutorialTap, session, shownStep, visible } from './play.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SOURCE = path.resolve(here, '../..');
export const DEFAULT_SITE = path.join(SOURCE, 'build/web/site');
export const CHROMIUM = process.env.PARTYDOOR_CHROMIUM ?? '/usr/bin/chromium';
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                       hasTouch: true };
export const CANVAS = { width: 1080, height: 1920 };

// The site the tests load: PARTYDOOR_WEB_SITE when set (another build, or the stub), else the
// one given, else the build tree's.
export function siteFolder(given) {
  return path.resolve(process.env.PARTYDOOR_WEB_SITE || given || DEFAULT_SITE);
}

// Fails with one clear line when the site folder lacks the page.
export function checkSite(site) {
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    throw new Error(`no web build at ${site} (index.html missing): build it with tools/setup.sh web`);
  }
}

function loadPlaywright() {
  const require = createRequire(path.join(SOURCE, 'tools/web/package.json'));
  try {
    return require('playwright-core');
  } catch {
    throw new Error('playwright-core is not installed in tools/web: run tools/setup.sh web');
  }
}

export async function launchBrowser() {
  if (!fs.existsSync(CHROMIUM)) throw new Error(`no browser at ${CHROMIUM}: run tools/setup.sh web`);
  const { chromium } = loadPlaywright();
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    // No GPU flags: the page draws on a 2D canvas, which headless Chromium rasterises in software
    // at full speed; sending it through an emulated GPU (SwiftShader) makes each frame 3× slower.
  });
}

// A served site and a browser with a phone's context; close() ends all of it.
export async function openSession(site, contextOptions = {}) {
  checkSite(site);
  const server = await startServer({ root: site, host: '127.0.0.1', port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  let browser;
  try {
    browser = await launchBrowser();
  } catch (err) {
    server.close();
    throw err;
  }
  const context = await browser.newContext({ ...PHONE, ...contextOptions });
  return {
    url, server, browser, context,
    async close() {
      await browser.close().catch(() => {});
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// Wraps a page of the game: loading, the dump, taps by touch, polling with timeouts. Errors the
// page throws are kept and shown with any failure.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (err) => this.errors.push(`page error: ${err.message}`));
    page.on('response', (res) => {
      if (res.status() >= 400) this.errors.push(`HTTP ${res.status()} for ${new URL(res.url()).pathname}`);
    });
    page.on('console', (msg) => {
      if (msg.type() === 'error') this.errors.push(`console: ${msg.text()}`);
    });
  }

  static async open(session, url = session.url) {
    const game = new GamePage(await session.context.newPage());
    await game.load(url);
    return game;
  }

  async load(url, timeoutMs = 60000) {
    await this.page.goto(url, { waitUntil: 'load', timeout: timeoutMs });
    await this.waitForReady(timeoutMs);
  }

  async reload(timeoutMs = 60000) {
    await this.page.reload({ waitUntil: 'load', timeout: timeoutMs });
    await this.waitForReady(timeoutMs);
  }

  async waitForReady(timeoutMs) {
    try {
      await this.page.waitForFunction(() => window.partydoor && window.partydoor.ready,
                                      null, { timeout: timeoutMs });
      await this.page.evaluate((ms) => Promise.race([
        window.partydoor.ready.then(() => true),
        new Promise((_, reject) => setTimeout(() => reject(new Error('timed out')), ms)),
      ]), timeoutMs);
    } catch (err) {
      throw new Error(`the page did not get ready within ${timeoutMs / 1000} s (${firstLine(err)})` +
                      this.errorNote());
    }
  }

  errorNote() {
    return this.errors.length ? `\n${this.errors.slice(0, 10).join('\n')}` : '';
  }

  async dump() {
    const raw = await this.page.evaluate(() => window.partydoor.dump());
    if (raw === '' || raw === null || raw === undefined) return { scene: null, timeScale: null, objects: [] };
    return typeof raw === 'string' ? JSON.parse(raw) : raw;
  }

  async canvasRect() {
    return this.page.evaluate(() => window.partydoor.canvasRect());
  }

  // The page position of a canvas point.
  async toPage(x, y) {
    const r = await this.canvasRect();
    return { x: r.left + (x * r.width) / CANVAS.width, y: r.top + (y * r.height) / CANVAS.height };
  }

  // A finger's tap on the centre of the object at this path, which must be visible.
  async tap(objectPath, dump = null) {
    const d = dump ?? await this.dump();
    const o = d.objects.find((p) => p.path === objectPath);
    if (!o || !o.visible) {
      throw new Error(`cannot tap ${objectPath}: ${o ? 'not visible' : 'not on screen'} (scene ${d.scene})`);
    }
    const p = await this.toPage(o.x, o.y);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // Polls the dump until test(dump) gives something truthy, which it returns; fails after the
  // timeout naming what it waited for.
  async waitFor(what, test, timeoutMs = 20000, everyMs = 100, describe = null) {
    const end = Date.now() + timeoutMs;
    let last = null;
    for (;;) {
      last = await this.dump();
      const got = test(last);
      if (got) return got;
      if (Date.now() > end) {
        const seen = describe ? describe(last) : `scene ${last.scene}, ${last.objects?.length ?? 0} objects`;
        throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what} (${seen})` + this.errorNote());
      }
      await new Promise((resolve) => setTimeout(resolve, everyMs));
    }
  }
}

export function firstLine(err) {
  return String(err?.message ?? err).split('\n')[0];
}

// The saved record as the page keeps it in IndexedDB, whatever the layout of its databases: the
// first stored value (text, bytes, or a file entry with its bytes in `contents`) that is the
// preferences JSON with a "Progress" text. Null when there is none.
export async function savedRecord(page) {
  return page.evaluate(async () => {
    const request = (r) => new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const asText = (v) => {
      if (typeof v === 'string') return v;
      if (v instanceof ArrayBuffer || ArrayBuffer.isView(v)) return new TextDecoder().decode(v);
      if (v && typeof v === 'object' && 'contents' in v) return asText(v.contents);
      return null;
    };
    for (const { name } of await indexedDB.databases()) {
      const db = await request(indexedDB.open(name));
      try {
        for (const store of db.objectStoreNames) {
          const tx = db.transaction(store);
          const [keys, values] = await Promise.all([request(tx.objectStore(store).getAllKeys()),
                                                    request(tx.objectStore(store).getAll())]);
          for (let i = 0; i < values.length; ++i) {
            const text = asText(values[i]);
            if (!text || !text.includes('"Progress"')) continue;
            try {
              const prefs = JSON.parse(text);
              return { where: `${name}/${store}/${String(keys[i])}`, progress: JSON.parse(prefs.Progress) };
            } catch {
              // not the record after all
            }
          }
        }
      } finally {
        db.close();
      }
    }
    return null;
  });
}

// What changes when a tap has been taken: the shown step, the character's lines, the screen's texts.
function signature(dump) {
  const texts = dump.objects.filter((o) => o.visible && o.text !== undefined && !o.path.includes('Timer'))
    .map((o) => o.text);
  return JSON.stringify([dump.scene, shownStep(dump), visible(dump, 'Gameplay/CharacterPanel'), texts,
                         session(dump)]);
}

export async function newGame(game) {
  const menu = await game.waitFor('the new-game button', (d) => d.scene === MENU && visible(d, 'MainMenu/NewGameButton') && d);
  await game.tap('MainMenu/NewGameButton', menu);
  await game.waitFor('the gameplay scene', (d) => d.scene === GAMEPLAY && session(d));
}

// Plays the guided night by touch until done(dump); returns the steps whose hints showed, in order.
export async function playTutorial(game, done, timeoutMs = 180000) {
  const end = Date.now() + timeoutMs;
  const shown = [];
  for (;;) {
    const dump = await game.dump();
    const step = shownStep(dump);
    if (step >= 0 && shown[shown.length - 1] !== step) shown.push(step);
    if (done(dump)) return { dump, shown };
    if (Date.now() > end) {
      throw new Error(`the guided night did not get on within ${timeoutMs / 1000} s: steps shown ` +
                      `${JSON.stringify(shown)}, state ${JSON.stringify(session(dump))}${game.errorNote()}`);
    }
    const tap = nextTutorialTap(dump);
    if (!tap) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      continue;
    }
    const before = signature(dump);
    await game.tap(tap, dump);
    await game.waitFor(`the game to take the tap on ${tap}`, (d) => signature(d) !== before, 3000)
      .catch(() => {});  // looked at again on the next turn
  }
}


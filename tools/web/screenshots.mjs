#!/usr/bin/env node
// Saves the browser version's pictures for the README: docs/web-menu.png (the menu) and
// docs/web-night.png (a guest at the door once the guided night is played through), taken in
// headless Chromium as a phone: 390×844 CSS pixels at device scale 3. A picture over 1 MB at the
// device's scale is taken again at one pixel per CSS pixel, so that the files stay small.
//
//   node tools/web/screenshots.mjs [--site DIR] [--out DIR] [--screens WxH,…]  (after tools/setup.sh web)
//
// --screens also saves the night on screens of those sizes (CSS pixels), as web-night-WxH.png: a
// portrait one taller than 9:16 with a notch of 47 and a home bar of 34 pixels, as a phone's.
import fs from 'node:fs';
import path from 'node:path';
import { GamePage, SOURCE, newGame, openSession, playTutorial, siteFolder } from '../../tests/web/harness.mjs';
import { session, visible } from '../../tests/web/play.mjs';

const LIMIT = 1000 * 1000;

async function save(page, file) {
  let png = await page.screenshot({ scale: 'device' });
  let how = 'device scale 3';
  if (png.length > LIMIT) {
    png = await page.screenshot({ scale: 'css' });
    how = 'one pixel per CSS pixel, the device-scale picture being over 1 MB';
  }
  fs.writeFileSync(file, png);
  console.log(`${path.relative(process.cwd(), file)}: ${(png.length / 1000).toFixed(0)} KB (${how})`);
}

async function main() {
  const args = process.argv.slice(2);
  let site = null;
  let out = path.join(SOURCE, 'docs');
  let screens = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--site' && i + 1 < args.length) site = args[++i];
    else if (args[i] === '--out' && i + 1 < args.length) out = args[++i];
    else if (args[i] === '--screens' && i + 1 < args.length) {
      screens = args[++i].split(',').map((size) => size.split('x').map(Number));
    } else {
      console.error(`screenshots.mjs: unknown option '${args[i]}' (--site DIR, --out DIR, --screens WxH,…)`);
      process.exit(2);
    }
  }
  let s;
  try {
    s = await openSession(siteFolder(site));
    const game = await GamePage.open(s);
    await game.waitFor('the menu', (d) => visible(d, 'MainMenu/NewGameButton'));
    await new Promise((resolve) => setTimeout(resolve, 1000));  // the menu's own entrance
    fs.mkdirSync(out, { recursive: true });
    await save(game.page, path.join(out, 'web-menu.png'));

    await newGame(game);
    await playTutorial(game, (d) => session(d)?.tutorialPassed && !visible(d, 'Gameplay/CharacterPanel'));
    await game.waitFor('a guest at the door', (d) => session(d)?.guestAtDoor, 30000).catch(() => {});
    await new Promise((resolve) => setTimeout(resolve, 500));
    await save(game.page, path.join(out, 'web-night.png'));
    for (const [width, height] of screens) {
      const phone = height * 9 > width * 16;
      await game.page.evaluate((insets) => {
        const style = document.documentElement.style;
        ['top', 'right', 'bottom', 'left'].forEach((side, i) => style.setProperty(`--safe-${side}`, `${insets[i]}px`));
      }, phone ? [47, 0, 34, 0] : [0, 0, 0, 0]);
      await game.page.setViewportSize({ width, height });
      await new Promise((resolve) => setTimeout(resolve, 700));
      await save(game.page, path.join(out, `web-night-${width}x${height}.png`));
    }
  } catch (err) {
    console.error(`screenshots.mjs: ${String(err.message ?? err)}`);
    process.exitCode = 1;
  } finally {
    await s?.close();
  }
}

main();

#!/usr/bin/env node
// Makes a built site folder an app that plays offline: writes its service worker (sw.js, from
// tools/web/page/sw.js) with the site's version stamp, a digest of every file's path and bytes,
// and the lists of what it caches: every file but the voices, and the voices by language.
//
//   node tools/web/offline.mjs SITE_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node tools/web/offline.mjs SITE_DIR (a folder with index.html)');
  process.exit(2);
}

function list(folder, prefix = '') {
  const files = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const name = prefix + entry.name;
    if (entry.name.startsWith('.')) continue;
    if (entry.isDirectory()) files.push(...list(path.join(folder, entry.name), name + '/'));
    else if (entry.isFile()) files.push(name);
  }
  return files;
}

const files = list(site).filter((file) => file !== 'sw.js').sort();
const digest = crypto.createHash('sha256');
for (const file of files) {
  digest.update(file + '\0');
  digest.update(fs.readFileSync(path.join(site, file)));
  digest.update('\0');
}
const version = digest.digest('hex').slice(0, 16);
const voices = {};
const core = [];
for (const file of files) {
  const match = /^content\/voices\/([^/]+)\//.exec(file);
  if (match) (voices[match[1]] ??= []).push(file);
  else core.push(file);
}
const template = fs.readFileSync(path.join(here, 'page/sw.js'), 'utf8');
const worker = template.replace('"@VERSION@"', JSON.stringify(version))
  .replace('"@FILES@"', JSON.stringify(core))
  .replace('"@VOICES@"', JSON.stringify(voices));
fs.writeFileSync(path.join(site, 'sw.js'), worker);

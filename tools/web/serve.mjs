#!/usr/bin/env node
// Serves the web build's static folder: what ./play --web, the browser tests and the measurements
// load the game from. Plain files only, never outside the folder, gzipped when the browser takes it.
//
//   node tools/web/serve.mjs [--root DIR] [--host ADDRESS] [--port N] [--lan] [--verbose]
//
// --lan listens on every interface (0.0.0.0) and prints the machine's addresses, so that a phone
// on the same network can play. --port 0 takes a free port. A bad option or a port that cannot be
// had is one line on standard error and exit code 2 or 1.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const DEFAULT_ROOT = path.resolve(here, '../../build/web/site');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'application/javascript; charset=utf-8',
  '.mjs': 'application/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.pack': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.ogg': 'audio/ogg',
  '.opus': 'audio/ogg',
  '.wav': 'audio/wav',
  '.ttf': 'font/ttf',
  '.woff2': 'font/woff2',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};
// Already compressed: gzip would only cost time.
const STORED = new Set(['.png', '.jpg', '.ogg', '.opus', '.woff2', '.gz']);
// The page, the program and its package must always match each other: the browser asks each time
// (a 304 when unchanged). The content's plain files may be kept a little while.
const REVALIDATE = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.pack', '.json', '.webmanifest']);

function typeOf(file) {
  return TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

function acceptsGzip(header) {
  if (!header) return false;
  return String(header).split(',').some((part) => {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (name.trim() !== 'gzip' && name.trim() !== '*') return false;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  });
}

// Maps a request path to a file inside root, or gives the status to answer with. The answer
// depends only on the folder's files: never on anything the request could point at outside it.
export function resolveRequest(root, realRoot, rawUrl) {
  const pathname = String(rawUrl).split('?')[0].split('#')[0];
  let decoded;
  try {
    decoded = decodeURIComponent(pathname);
  } catch {
    return { status: 400, reason: 'bad encoding in the path' };
  }
  if (!decoded.startsWith('/') || decoded.includes('\0') || decoded.includes('\\')) {
    return { status: 400, reason: 'bad path' };
  }
  const parts = decoded.split('/').filter((p) => p !== '' && p !== '.');
  if (parts.some((p) => p === '..')) {
    return { status: 403, reason: 'path leaves the site' };
  }
  if (parts.some((p) => p.startsWith('.'))) {
    return { status: 404, reason: 'not found' };
  }
  let file = path.join(root, ...parts);
  let stat;
  try {
    stat = fs.statSync(file);
    if (stat.isDirectory()) {
      file = path.join(file, 'index.html');
      stat = fs.statSync(file);
    }
  } catch {
    return { status: 404, reason: 'not found' };
  }
  if (!stat.isFile()) {
    return { status: 404, reason: 'not found' };
  }
  // A link inside the folder may lead out of it: judge where the file really is.
  let real;
  try {
    real = fs.realpathSync(file);
  } catch {
    return { status: 404, reason: 'not found' };
  }
  if (real !== realRoot && !real.startsWith(realRoot + path.sep)) {
    return { status: 403, reason: 'path leaves the site' };
  }
  return { status: 200, file: real, stat };
}

// The most connections served at once; more are closed as they come.
export const MAX_CONNECTIONS = 64;

// Stops serving at once: the open connections are cut (a client still sending a body would
// otherwise hold the stop), and `done` runs once the server is closed.
export function stopServer(server, done = () => {}) {
  server.close(done);
  server.closeAllConnections();
}

// Starts serving root; resolves to the listening server once it listens, or rejects with an
// error whose message is one line.
export function startServer({ root = DEFAULT_ROOT, host = '127.0.0.1', port = 8080, log = null } = {}) {
  const absRoot = path.resolve(root);
  let realRoot;
  try {
    realRoot = fs.realpathSync(absRoot);
    if (!fs.statSync(realRoot).isDirectory()) throw new Error('not a folder');
  } catch {
    return Promise.reject(new Error(`no site folder at ${absRoot}; build it with tools/setup.sh web`));
  }
  const gzipCache = new Map();  // real path -> {key, bytes}

  function gzipped(file, stat) {
    const key = `${stat.size}:${stat.mtimeMs}`;
    const cached = gzipCache.get(file);
    if (cached && cached.key === key) return cached.bytes;
    const bytes = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
    gzipCache.set(file, { key, bytes });
    return bytes;
  }

  function answer(res, status, text) {
    res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store',
                            'X-Content-Type-Options': 'nosniff' });
    res.end(`${status} ${text}\n`);
  }

  function handle(req, res) {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      return answer(res, 405, 'only GET and HEAD');
    }
    const found = resolveRequest(absRoot, realRoot, req.url);
    if (found.status !== 200) return answer(res, found.status, found.reason);
    const { file, stat } = found;
    const ext = path.extname(file).toLowerCase();
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': typeOf(file),
      'Cache-Control': REVALIDATE.has(ext) ? 'no-cache' : 'public, max-age=600',
      'ETag': etag,
      'X-Content-Type-Options': 'nosniff',
      // Lets the page be cross-origin isolated (shared memory for threads) where the browser
      // allows it; harmless for a same-origin static site.
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
    };
    const compress = !STORED.has(ext) && acceptsGzip(req.headers['accept-encoding']);
    if (!STORED.has(ext)) headers['Vary'] = 'Accept-Encoding';
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      return res.end();
    }
    let body;
    if (compress) {
      body = gzipped(file, stat);
      headers['Content-Encoding'] = 'gzip';
    } else {
      body = fs.readFileSync(file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  }

  const server = http.createServer((req, res) => {
    try {
      handle(req, res);
      if (log) log(`${req.method} ${req.url} ${res.statusCode}`);
    } catch (err) {
      if (log) log(`${req.method} ${req.url} failed: ${err.message}`);
      if (!res.headersSent) answer(res, 500, 'could not read the file');
      else res.destroy();
    }
  });
  // It serves one machine or a local network: a bounded number of connections at a time, and a
  // client that is slow to send its request is dropped rather than held forever.
  server.maxConnections = MAX_CONNECTIONS;
  server.headersTimeout = 10_000;
  server.requestTimeout = 30_000;
  return new Promise((resolve, reject) => {
    server.once('error', (err) => {
      if (err.code === 'EADDRINUSE') reject(new Error(`port ${port} on ${host} is in use; pick another with --port N`));
      else if (err.code === 'EACCES') reject(new Error(`not allowed to listen on port ${port}; pick one above 1023 with --port N`));
      else if (err.code === 'EADDRNOTAVAIL') reject(new Error(`${host} is not an address of this machine`));
      else reject(new Error(`cannot listen on ${host}:${port}: ${err.message}`));
    });
    server.listen(port, host, () => resolve(server));
  });
}

// The machine's IPv4 addresses on its networks, for a phone to type in.
export function lanAddresses() {
  const out = [];
  for (const [name, list] of Object.entries(os.networkInterfaces())) {
    for (const a of list ?? []) {
      if (a.family === 'IPv4' && !a.internal) out.push({ name, address: a.address });
    }
  }
  return out;
}

function parseArgs(argv) {
  const opts = { root: DEFAULT_ROOT, host: '127.0.0.1', port: 8080, verbose: false };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    const value = () => {
      const v = argv[++i];
      if (v === undefined || v.startsWith('--')) throw new Error(`${arg} needs a value`);
      return v;
    };
    if (arg === '--root') opts.root = value();
    else if (arg === '--host') opts.host = value();
    else if (arg === '--lan') opts.host = '0.0.0.0';
    else if (arg === '--verbose') opts.verbose = true;
    else if (arg === '--port') {
      const v = value();
      if (!/^\d{1,5}$/.test(v) || Number(v) > 65535) throw new Error(`--port takes 0 to 65535, not '${v}'`);
      opts.port = Number(v);
    } else if (arg === '-h' || arg === '--help') {
      opts.help = true;
    } else throw new Error(`unknown option '${arg}'`);
  }
  return opts;
}

async function main() {
  let opts;
  try {
    opts = parseArgs(process.argv.slice(2));
  } catch (err) {
    console.error(`serve.mjs: ${err.message} (see --help)`);
    process.exit(2);
  }
  if (opts.help) {
    console.log('usage: serve.mjs [--root DIR] [--host ADDRESS | --lan] [--port N] [--verbose]');
    return;
  }
  let server;
  try {
    server = await startServer({ root: opts.root, host: opts.host, port: opts.port,
                                 log: opts.verbose ? (line) => console.error(line) : null });
  } catch (err) {
    console.error(`serve.mjs: ${err.message}`);
    process.exit(1);
  }
  const { port } = server.address();
  if (opts.host === '0.0.0.0') {
    const lan = lanAddresses();
    console.log(`Serving the game at http://127.0.0.1:${port}/ and on the local network:`);
    for (const { name, address } of lan) console.log(`  http://${address}:${port}/  (${name})`);
    if (lan.length === 0) console.log('  (this machine has no network address besides loopback)');
  } else {
    console.log(`Serving the game at http://${opts.host}:${port}/  (Ctrl+C stops)`);
  }
  const stop = () => stopServer(server, () => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main();
}

// The site's service worker: keeps one version of the whole site in a cache named after it, so
// that the game loads and plays without the network. tools/web/offline.mjs writes the version
// stamp and the file lists below when it builds the site.
//
// - Installing caches every file of the site but the voices; a voice played caches every voice of
//   its language, and a new version brings along the languages that the old one kept.
// - Every request of the site is answered from the cache, else from the network.
// - A new version waits until the page says it may take over (the page asks only while nobody is
//   in a night); it then drops every other version's cache, so that no page mixes two versions.
const VERSION = "@VERSION@";
const FILES = "@FILES@";
const VOICES = "@VOICES@";
const CACHE = "partydoor-" + VERSION;
const VOICE_FOLDER = "content/voices/";

const scope = new URL(self.registration.scope);

// The site's path of a request ("content/voices/en/hi.ogg"), or null when it is not the site's.
function siteFile(url) {
  const address = new URL(url);
  if (address.origin !== scope.origin || !address.pathname.startsWith(scope.pathname)) {
    return null;
  }
  return address.pathname.slice(scope.pathname.length) || "index.html";
}

function languageOf(file) {
  return file && file.startsWith(VOICE_FOLDER) ? file.slice(VOICE_FOLDER.length).split("/")[0]
                                               : null;
}

// Fetches anew, past the browser's own cache, so that a version never takes another's file.
function fresh(file) {
  return fetch(new Request(new URL(file, scope), { cache: "reload" }));
}

// Every voice of these languages that the cache lacks; one that cannot be had now is left for
// later.
async function keepVoices(cache, languages) {
  const files = [];
  for (const language of languages) files.push(...(VOICES[language] || []));
  await Promise.all(files.map(async (file) => {
    if (await cache.match(new URL(file, scope))) return;
    try {
      const response = await fresh(file);
      if (response.ok) await cache.put(new URL(file, scope), response);
    } catch {
      // offline: the voice comes when it is next played online
    }
  }));
}

// The languages whose voices another version of the site kept.
async function languagesKept() {
  const languages = new Set();
  for (const name of await caches.keys()) {
    if (name === CACHE || !name.startsWith("partydoor-")) continue;
    for (const request of await (await caches.open(name)).keys()) {
      const language = languageOf(siteFile(request.url));
      if (language) languages.add(language);
    }
  }
  return languages;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async (file) => {
      const response = await fresh(file);
      if (!response.ok) throw new Error(`partydoor: ${file} answered ${response.status}`);
      await cache.put(new URL(file, scope), response);
    }));
    await keepVoices(cache, await languagesKept());
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE && name.startsWith("partydoor-")) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("message", (event) => {
  const message = event.data || {};
  if (message.take) {
    self.skipWaiting();
  } else if (Array.isArray(message.played)) {
    // What the page fetched before this worker answered for it: the voices' languages.
    const languages = new Set(message.played.map((url) => languageOf(siteFile(url))));
    languages.delete(null);
    event.waitUntil(caches.open(CACHE).then((cache) => keepVoices(cache, languages)));
  }
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const file = request.method === "GET" ? siteFile(request.url) : null;
  if (file === null) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = request.mode === "navigate" ? new URL("index.html", scope) : new URL(file, scope);
    const cached = await cache.match(key, { ignoreSearch: true });
    if (cached) return cached;
    const response = await fetch(request);
    const language = languageOf(file);
    if (language && response.ok) {
      await cache.put(key, response.clone());
      event.waitUntil(keepVoices(cache, [language]));
    }
    return response;
  })());
});

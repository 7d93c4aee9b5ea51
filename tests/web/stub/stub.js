// The stub's replay: one recorded screen at a time; a screen goes on to the next after its time
// or when a touch lands on the object it waits for. Saves a record in IndexedDB at the end of the
// guided night; a page that finds one opens on the recorded menu with the continue button.
'use strict';
(() => {
  const W = 1080, H = 1920;
  const canvas = document.getElementById('canvas');
  const ctx = canvas.getContext('2d');
  let screens = [];
  let index = 0;
  let timer = null;
  let recording = null;
  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });

  function rect() {
    const scale = Math.min(window.innerWidth / W, window.innerHeight / H);
    const width = W * scale, height = H * scale;
    return { left: (window.innerWidth - width) / 2, top: (window.innerHeight - height) / 2, width, height };
  }

  function layout() {
    const r = rect();
    Object.assign(canvas.style, { left: `${r.left}px`, top: `${r.top}px`, width: `${r.width}px`,
                                  height: `${r.height}px` });
    canvas.width = Math.round(r.width * devicePixelRatio);
    canvas.height = Math.round(r.height * devicePixelRatio);
    draw();
  }

  function draw() {
    const s = canvas.width / W;
    ctx.setTransform(s, 0, 0, s, 0, 0);
    ctx.fillStyle = '#2b1d3a';
    ctx.fillRect(0, 0, W, H);
    const dump = screens[index]?.dump;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    for (const o of dump?.objects ?? []) {
      if (!o.visible || (o.w >= W && o.h >= H)) continue;
      ctx.strokeStyle = 'enabled' in o ? (o.enabled ? '#ffd75e' : '#776') : '#88a';
      ctx.strokeRect(o.x - o.w / 2, o.y - o.h / 2, o.w, o.h);
      if (o.text) {
        ctx.fillStyle = '#fff';
        ctx.font = '40px sans-serif';
        ctx.fillText(o.text.slice(0, 40), o.x, o.y, o.w);
      }
    }
  }

  function show(i) {
    index = i;
    clearTimeout(timer);
    const screen = screens[index];
    if (screen.saves) {
      saveRecord(screen.saves).catch((e) => console.error('stub: could not save', e));
    }
    if (screen.next && 'after' in screen.next) {
      timer = setTimeout(() => show(index + 1), screen.next.after * 1000);
    }
    draw();
  }

  function onTap(event) {
    const next = screens[index]?.next;
    if (!next || !next.tap) return;
    const r = rect();
    const x = (event.clientX - r.left) * W / r.width, y = (event.clientY - r.top) * H / r.height;
    const o = screens[index].dump.objects.find((p) => p.path === next.tap);
    if (o && Math.abs(x - o.x) <= o.w / 2 && Math.abs(y - o.y) <= o.h / 2) show(index + 1);
  }

  function openDb() {
    return new Promise((resolve, reject) => {
      const req = indexedDB.open('partydoor-stub', 1);
      req.onupgradeneeded = () => req.result.createObjectStore('records');
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
  }

  // Kept as a file system in IndexedDB keeps a file: its path, and its bytes with a time stamp.
  async function saveRecord(text) {
    const db = await openDb();
    await new Promise((resolve, reject) => {
      const tx = db.transaction('records', 'readwrite');
      tx.objectStore('records').put({ timestamp: new Date(), mode: 33206,
                                      contents: new TextEncoder().encode(text) },
                                    '/data/preferences.json');
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    });
  }

  async function loadRecord() {
    const db = await openDb();
    return new Promise((resolve, reject) => {
      const req = db.transaction('records').objectStore('records').get('/data/preferences.json');
      req.onsuccess = () => resolve(req.result ?? null);
      req.onerror = () => reject(req.error);
    });
  }

  async function start() {
    const response = await fetch('recording.json.gz');
    const text = await new Response(response.body.pipeThrough(new DecompressionStream('gzip'))).text();
    recording = JSON.parse(text);
    screens = (await loadRecord()) ? recording.saved : recording.fresh;
    window.addEventListener('resize', layout);
    canvas.addEventListener('pointerup', onTap);
    show(0);
    layout();
    requestAnimationFrame(() => {
      performance.mark('partydoor-first-frame');
      resolveReady();
    });
  }

  window.partydoor = {
    ready,
    dump: () => JSON.stringify(screens[index]?.dump ?? { scene: null, timeScale: 1, objects: [] }),
    canvasRect: () => rect(),
    runScript: async (text) => {
      const out = recording?.scripts?.[text];
      if (out === undefined) throw new Error('the stub has no recording of this script');
      return out;
    },
  };
  start().catch((e) => console.error('stub:', e));
})();

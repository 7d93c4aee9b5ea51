// The page's side of the game: fetches the game and its content, opens the saves kept in the
// browser, starts the game on the canvas and offers `window.partydoor` to whoever drives the page.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const message = document.getElementById("message");
  // The folders whose sounds are fetched when they first play rather than when loaded: the
  // voices of each language come only once the game speaks it.
  const soundsOnDemand = ["voices/"];

  let markReady;
  let markFailed;
  const ready = new Promise((resolve, reject) => {
    markReady = resolve;
    markFailed = reject;
  });

  function show(text) {
    message.textContent = text;
    message.style.display = text ? "block" : "none";
  }

  function fetchOk(url, kind) {
    return fetch(url).then((response) => {
      if (!response.ok) {
        throw new Error("cannot load " + url + " (HTTP " + response.status + ")");
      }
      return response[kind]();
    });
  }

  // The game is one module: the live game, and the scripted runs on engines of their own in it.
  // Compiled while it downloads where the server says it is WebAssembly, else once it is here.
  const compileWhole = () =>
    fetchOk("partydoor.wasm", "arrayBuffer").then((bytes) => WebAssembly.compile(bytes));
  const compiled = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch("partydoor.wasm")).catch(compileWhole)
    : compileWhole();
  const pack = fetchOk("content.pack", "arrayBuffer").then((bytes) => new Uint8Array(bytes));
  const font = document.fonts
    ? Promise.all([document.fonts.load('48px "PartyDoor Sans"'),
                   document.fonts.load('bold 48px "PartyDoor Sans"')])
    : Promise.resolve();

  function options(extra) {
    return Object.assign({
      canvas: canvas,
      partydoorFont: "PartyDoor Sans",
      partydoorSoundsOnDemand: soundsOnDemand,
      instantiateWasm: function (imports, receive) {
        compiled
          .then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receive(instance))
          .catch((error) => fail(error));
        return {};
      },
      // The game's log lines, on the console.
      print: (line) => console.log(line),
      printErr: (line) => console.log(line),
    }, extra);
  }

  // Before the game starts: the content pack in the module's files, and the saves read back
  // from the browser's database into the data folder.
  function prepare(module) {
    module.addRunDependency("partydoor-content");
    Promise.all([pack, font]).then(([bytes]) => {
      module.FS.writeFile("/content.pack", bytes);
      module.removeRunDependency("partydoor-content");
    }).catch((error) => fail(error));
    module.FS.mkdir("/data");
    module.FS.mount(module.FS.filesystems.IDBFS, {}, "/data");
    module.addRunDependency("partydoor-saves");
    module.FS.syncfs(true, (error) => {
      if (error) {
        console.warn("partydoor: cannot read the saves kept in the browser: " + error);
      }
      module.removeRunDependency("partydoor-saves");
    });
  }

  let failed = false;
  function fail(error) {
    if (failed) {
      return;
    }
    failed = true;
    console.error("partydoor:", error);
    markFailed(error instanceof Error ? error : new Error(String(error)));
    show("The game could not start: " + (error && error.message ? error.message : error));
  }

  let live = null;
  let started = false;  // the menu is on screen: scripts may run

  let shown;
  const menuShown = new Promise((resolve) => { shown = resolve; });
  const starting = PartyDoorModule(options({
    preRun: [prepare],
    partydoorFailed: (reason) => fail(new Error(reason)),
    partydoorReady: function () {
      show("");
      performance.mark("partydoor-first-frame");
      shown();
    },
  }));
  starting.then((loaded) => { live = loaded; }, fail);
  Promise.all([starting, menuShown]).then(() => {
    started = true;
    markReady();
  }, fail);

  function text(module, name, input) {
    if (input === undefined) {
      return module.UTF8ToString(module["_" + name]());
    }
    const size = module.lengthBytesUTF8(input) + 1;
    const memory = module._malloc(size);
    try {
      module.stringToUTF8(input, memory, size);
      return module.UTF8ToString(module["_" + name](memory));
    } finally {
      module._free(memory);
    }
  }

  window.partydoor = {
    ready: ready,
    // The live game's dump line, as the scripted `dump` command prints it.
    dump: function () {
      return live ? text(live, "pd_dump") : "";
    },
    // The letterboxed 1080×1920 design canvas on the page, in CSS pixels.
    canvasRect: function () {
      const page = canvas.getBoundingClientRect();
      if (!live) {
        return {left: page.left, top: page.top, width: 0, height: 0};
      }
      const area = live._pd_canvas_area() >> 2;
      const f = live.HEAPF32;
      return {left: page.left + f[area], top: page.top + f[area + 1], width: f[area + 2],
              height: f[area + 3]};
    },
    // How many times the live game has drawn its canvas (it draws only when what shows changes).
    drawnFrames: function () {
      return live && live.pdCanvas ? live.pdCanvas.draws : 0;
    },
    // Plays a script on an engine of its own in the game's module (new data, seed 1, step 1/60)
    // and returns what `partydoor --headless --script` would print; the live game is left as it
    // was.
    runScript: function (script) {
      if (!started || !live) {
        throw new Error("partydoor: not ready yet (wait for partydoor.ready)");
      }
      return text(live, "pd_run_script", String(script));
    },
  };
})();

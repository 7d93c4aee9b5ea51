// The page as an app that plays offline: registers the site's service worker (sw.js) once the
// menu is up, tells it which voices the page fetched before it answered for the page, and takes a
// new version of the site once the worker has it whole, while nobody is in a night: the page then
// loads again.
"use strict";

(function () {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) {
    return;
  }
  const workers = navigator.serviceWorker;
  // A page that a worker served already loads again under a new one; a first visit goes on.
  const served = Boolean(workers.controller);
  let reloading = false;
  workers.addEventListener("controllerchange", function () {
    if (served) {
      if (!reloading) {
        reloading = true;
        window.location.reload();
      }
      return;
    }
    const played = performance.getEntriesByType("resource")
      .map((entry) => entry.name)
      .filter((name) => name.includes("/content/voices/"));
    if (workers.controller) {
      workers.controller.postMessage({ played: played });
    }
  });

  // Before the menu is up, or on it, nothing is lost by loading the page again.
  function idle() {
    const game = window.partydoor;
    if (!game || !game.dump) {
      return true;
    }
    const line = game.dump();
    if (!line) {
      return true;
    }
    try {
      return JSON.parse(line).scene === "scenes/menu.json";
    } catch (error) {
      return false;
    }
  }

  let timer = null;
  function takeWhenIdle(registration) {
    if (timer !== null) {
      return;
    }
    const attempt = function () {
      if (!registration.waiting) {
        clearInterval(timer);
        timer = null;
        return;
      }
      if (idle()) {
        registration.waiting.postMessage({ take: true });
        clearInterval(timer);
        timer = null;
      }
    };
    timer = setInterval(attempt, 2000);
    attempt();
  }

  // Once the menu is up, so that keeping the site never slows the first picture.
  const up = window.partydoor && window.partydoor.ready ? window.partydoor.ready : Promise.resolve();
  up.catch(() => {}).then(() => workers.register("sw.js")).then(function (registration) {
    if (registration.waiting && served) {
      takeWhenIdle(registration);
    }
    registration.addEventListener("updatefound", function () {
      const incoming = registration.installing;
      if (!incoming) {
        return;
      }
      incoming.addEventListener("statechange", function () {
        if (incoming.state === "installed" && workers.controller) {
          takeWhenIdle(registration);
        }
      });
    });
  }).catch(function (error) {
    console.warn("partydoor: the game cannot be kept for offline play: " + error);
  });
})();

// Starts the game in the page: checks that the browser can run it, shows the loading bar while
// the program and the content arrive, says when the browser does not keep the progress, and
// registers the offline cache. Every failure ends in a message in the page, never a blank one.
(function () {
  'use strict';
  var texts = {
    en: {
      noWebGL: 'Twinflip needs WebGL 2, which this browser does not offer. Please try an up-to-date browser.',
      noWasm: 'Twinflip needs WebAssembly, which this browser does not offer. Please try an up-to-date browser.',
      download: 'Twinflip could not be downloaded. Check the connection, then reload the page.',
      stopped: 'Twinflip stopped because of an error. Reload the page to play again.',
      notKept: 'This window does not keep your progress: it will be gone when the page closes.',
      storeFull: 'Your progress could not be saved just now: this device’s storage is full. The game goes on and will try again.',
      notSaved: 'Your progress could not be saved just now. The game goes on and will try again.',
      ended: 'Thank you for playing! Reload the page to play again.',
      newVersion: 'A new version of Twinflip is ready.',
      update: 'Update',
      description: 'Twinflip, a memory game of pairs for children and families: turn two cards, find the twins.',
    },
    fr: {
      noWebGL: 'Twinflip a besoin de WebGL 2, que ce navigateur n’offre pas. Essayez un navigateur à jour.',
      noWasm: 'Twinflip a besoin de WebAssembly, que ce navigateur n’offre pas. Essayez un navigateur à jour.',
      download: 'Twinflip n’a pas pu être téléchargé. Vérifiez la connexion, puis rechargez la page.',
      stopped: 'Twinflip s’est arrêté à cause d’une erreur. Rechargez la page pour rejouer.',
      notKept: 'Cette fenêtre ne garde pas votre progression : elle disparaîtra à la fermeture de la page.',
      storeFull: 'Votre progression n’a pas pu être enregistrée pour l’instant : le stockage de cet appareil est plein. Le jeu continue et réessaiera.',
      notSaved: 'Votre progression n’a pas pu être enregistrée pour l’instant. Le jeu continue et réessaiera.',
      ended: 'Merci d’avoir joué ! Rechargez la page pour rejouer.',
      newVersion: 'Une nouvelle version de Twinflip est prête.',
      update: 'Mettre à jour',
      description: 'Twinflip, un jeu de mémoire et de paires pour les enfants et les familles : retournez deux cartes, trouvez les jumelles.',
    },
    es: {
      noWebGL: 'Twinflip necesita WebGL 2, que este navegador no ofrece. Prueba un navegador actualizado.',
      noWasm: 'Twinflip necesita WebAssembly, que este navegador no ofrece. Prueba un navegador actualizado.',
      download: 'No se pudo descargar Twinflip. Comprueba la conexión y vuelve a cargar la página.',
      stopped: 'Twinflip se detuvo por un error. Vuelve a cargar la página para jugar otra vez.',
      notKept: 'Esta ventana no guarda tu progreso: se perderá al cerrar la página.',
      storeFull: 'No se pudo guardar tu progreso por ahora: el almacenamiento de este dispositivo está lleno. El juego sigue y lo volverá a intentar.',
      notSaved: 'No se pudo guardar tu progreso por ahora. El juego sigue y lo volverá a intentar.',
      ended: '¡Gracias por jugar! Vuelve a cargar la página para jugar otra vez.',
      newVersion: 'Hay una nueva versión de Twinflip lista.',
      update: 'Actualizar',
      description: 'Twinflip, un juego de memoria y parejas para niños y familias: da la vuelta a dos cartas y encuentra las gemelas.',
    },
  };
  var language = (navigator.language || 'en').slice(0, 2).toLowerCase();
  var text = texts[language] || texts.en;
  followLanguage(texts[language] ? language : 'en');
  var started = false;
  var stopped = false;
  // A link anyone can send may carry these; such a run gets a throwaway store (the game makes
  // the same test), so the browser's storage is never opened for it.
  var address = new URLSearchParams(location.search);
  var scripted = address.has('script');
  var throwaway = scripted || address.has('autoplay');

  function element(id) { return document.getElementById(id); }

  // The page says which language it is in (for screen readers, search and translation offers):
  // the browser's until the game has started, then the game's.
  function followLanguage(code) {
    if (!Object.prototype.hasOwnProperty.call(texts, code)) return;
    document.documentElement.lang = code;
    var description = document.querySelector('meta[name="description"]');
    if (description) description.setAttribute('content', texts[code].description);
  }

  // `detail`, the game's own line on what went wrong, goes under the message in small print.
  function showMessage(key, detail) {
    if (stopped) return;
    stopped = true;
    element('loading').hidden = true;
    element('canvas').hidden = true;
    var message = element('message');
    message.textContent = text[key];
    if (detail) {
      var small = document.createElement('small');
      small.textContent = detail;
      message.appendChild(small);
    }
    message.dataset.reason = key;
    message.hidden = false;
  }

  // Each notice once a visit: a full storage would otherwise say so at every write.
  var noticesShown = {};
  function showNoticeOnce(key) {
    if (noticesShown[key] || !text[key]) return;
    noticesShown[key] = true;
    var notice = element('notice');
    notice.textContent = text[key];
    notice.dataset.reason = key;
    notice.hidden = false;
    setTimeout(function () { notice.hidden = true; }, 8000);
  }

  // Data first (most of the bytes), the program's start last.
  var dataShare = 0.9;
  function setProgress(fraction) {
    var percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    element('loading').setAttribute('aria-valuenow', String(percent));
    element('loading').querySelector('.fill').style.width = percent + '%';
  }

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  window.addEventListener('error', function () { showMessage(started ? 'stopped' : 'download'); });
  // A program file that cannot be fetched ends in a rejected promise, not an error.
  window.addEventListener('unhandledrejection', function () { if (!started) showMessage('download'); });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showMessage('noWasm');
    return;
  }
  if (!hasWebGL2()) {
    showMessage('noWebGL');
    return;
  }

  window.Module = {
    canvas: element('canvas'),
    keepNothing: throwaway,
    print: function (line) { console.log(line); },
    // The game's own error lines are errors; its warnings and notes are not.
    printErr: function (line) {
      if (/^twinflip error:/.test(line)) console.error(line);
      else console.warn(line);
    },
    setStatus: function (status) {
      var counts = /\((\d+)\/(\d+)\)/.exec(status || '');
      if (counts && Number(counts[2]) > 0) setProgress(dataShare * Number(counts[1]) / Number(counts[2]));
    },
    monitorRunDependencies: function (left) {
      if (left === 0) setProgress(1);
    },
    onAbort: function () { showMessage(started ? 'stopped' : 'download'); },
    onFirstFrame: function () {
      started = true;
      element('loading').hidden = true;
      window.twinflipFirstFrame = performance.now();
      load('speech.js', true);
      keepOffline();
    },
    onGameEnd: function (exitCode, failure) {
      window.twinflipEnded = {exitCode: exitCode, failure: failure};
      // A scripted run leaves its last picture for whoever watches it.
      if (scripted) return;
      if (exitCode === 0) showMessage('ended');
      else showMessage('stopped', failure);
    },
    onStorageFailed: function (reason) { showNoticeOnce(reason); },
    onLanguage: followLanguage,
  };

  // A pack the game can do without is fetched quietly: a failure only means silence.
  function load(src, optional) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = function () {
      if (optional) console.warn('could not load ' + src);
      else showMessage('download');
    };
    document.body.appendChild(script);
  }
  load('content.js');
  load('twinflip.js');

  // Once the first screen is up, so that the cache's copies do not slow the first visit.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(offerNewVersions)
      .catch(function (error) { console.warn('offline cache: ' + error); });
  }

  // A version installed whole waits; the page offers it while the game is at rest (a reload
  // then loses nothing), and a tap on the offer takes it into use and reloads.
  function offerNewVersions(registration) {
    var offer = element('update');
    offer.querySelector('.text').textContent = text.newVersion;
    offer.querySelector('.action').textContent = text.update;
    var taken = false;
    offer.addEventListener('click', function () {
      if (taken || !registration.waiting) return;
      taken = true;
      offer.hidden = true;
      navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
      registration.waiting.postMessage('twinflip-take-new-version');
    });
    var watching = 0;
    function watch() {
      // The first install has nothing older to replace: it is in use at once.
      if (watching || !registration.waiting || !navigator.serviceWorker.controller) return;
      watching = setInterval(function () {
        var atRest = !stopped && Module.ccall('twinflip_at_rest', 'number', [], []) === 1;
        offer.hidden = taken || !registration.waiting || !atRest;
      }, 500);
    }
    watch();
    registration.addEventListener('updatefound', function () {
      var worker = registration.installing;
      if (worker) worker.addEventListener('statechange', function () { if (worker.state === 'installed') watch(); });
    });
  }
})();

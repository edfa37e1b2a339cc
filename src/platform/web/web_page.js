// The page's side of the browser backend (browser_page.cpp): address parameters, the sound's
// start and pause, and what the page is told.
mergeInto(LibraryManager.library, {
  twinflip_page_parameter__deps: ['malloc'],
  twinflip_page_parameter: function(name) {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
  },

  twinflip_manage_sound__deps: ['$AL'],
  twinflip_manage_sound: function() {
    var touched = false;
    var follow = function(event) {
      if (event.type !== 'visibilitychange') touched = true;
      for (var id in AL.contexts) {
        var sound = AL.contexts[id].audioCtx;
        if (document.hidden) {
          if (sound.state === 'running') sound.suspend();
        } else if (sound.state === 'suspended' && touched) {
          sound.resume();
        }
      }
    };
    ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
      document.addEventListener(type, follow, true);
    });
    document.addEventListener('visibilitychange', follow);
  },

  // The frames stop (the browser is asked for no repaint) until the timer or the first event
  // that can change what the game shows; the game's own input handlers see that event as before.
  twinflip_doze__deps: ['$Browser'],
  twinflip_doze: function(milliseconds) {
    var doze = Module['twinflipDoze'];
    if (!doze) {
      doze = Module['twinflipDoze'] = {asleep: false, timer: 0};
      doze.wake = function() {
        if (!doze.asleep) return;
        doze.asleep = false;
        clearTimeout(doze.timer);
        Browser.mainLoop.resume();
      };
      ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
       'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize',
       'orientationchange', 'visibilitychange', 'focus', 'blur', 'pageshow', 'popstate'].forEach(function(type) {
        window.addEventListener(type, doze.wake, {capture: true, passive: true});
      });
    }
    if (doze.asleep) return;
    doze.asleep = true;
    Browser.mainLoop.pause();
    doze.timer = setTimeout(doze.wake, milliseconds);
  },

  twinflip_open_address: function(url) {
    // With noopener the browser hands back no window, so a blocked one cannot be told apart.
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
  },

  twinflip_report_first_frame: function() {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },

  twinflip_report_end: function(exitCode, failure) {
    if (Module['onGameEnd']) Module['onGameEnd'](exitCode, UTF8ToString(failure));
  },

  // One history entry of the page's own on top while the game has a Back to press. The state
  // read back may have been written by anything on this address, so only its one mark counts.
  twinflip_follow_back: function(canGoBack) {
    var back = Module['twinflipBack'];
    if (!back) {
      var mark = 'twinflip-back';
      var ours = function(state) {
        return state !== null && typeof state === 'object' && !Array.isArray(state) && state['twinflip'] === mark;
      };
      // A mark found at start (a reload, or anything else that wrote one) is not taken as ours:
      // dropping it would step back out of the page.
      if (ours(history.state)) history.replaceState(null, '');
      back = Module['twinflipBack'] = {pushed: false, dropping: false, mark: mark};
      window.addEventListener('popstate', function() {
        if (back.dropping) {
          back.dropping = false;
          return;
        }
        if (!back.pushed || ours(history.state)) return;
        back.pushed = false;
        Module['_twinflip_press_back']();
      });
    }
    if (canGoBack && !back.pushed && !back.dropping) {
      history.pushState({'twinflip': back.mark}, '');
      back.pushed = true;
    } else if (!canGoBack && back.pushed && !back.dropping) {
      // The game went back by its own button: the entry goes, so the next Back leaves the page.
      back.pushed = false;
      back.dropping = true;
      history.back();
    }
  },

  twinflip_report_language: function(code) {
    if (Module['onLanguage']) Module['onLanguage'](UTF8ToString(code));
  },
});

// The page's side of page_keyboard.cpp: one input element over the text field being typed into.
mergeInto(LibraryManager.library, {
  twinflip_keyboard_show: function(text, x, y, width, height, maxLength) {
    var kb = Module['twinflipKeyboard'];
    if (!kb) {
      var input = document.createElement('input');
      input.type = 'text';
      input.id = 'twinflip-name';
      input.autocomplete = 'off';
      input.setAttribute('autocapitalize', 'words');
      input.setAttribute('enterkeyhint', 'done');
      input.spellcheck = false;
      input.style.cssText = 'position:fixed;z-index:10;box-sizing:border-box;margin:0;border:0;padding:0 12px;' +
          'background:#fff;color:#1F3A5F;text-align:center;font:bold 16px sans-serif;border-radius:12px;outline:none';
      kb = Module['twinflipKeyboard'] = {input: input, closed: false, shown: false};
      // The game's own key handlers would take the keys (and Backspace) from the input.
      ['keydown', 'keyup', 'keypress'].forEach(function(type) {
        input.addEventListener(type, function(event) {
          event.stopPropagation();
          if (type === 'keydown' && (event.key === 'Enter' || event.key === 'Escape')) kb.closed = true;
        });
      });
      input.addEventListener('blur', function() { if (kb.shown) kb.closed = true; });
    }
    var canvas = Module['canvas'];
    var box = canvas.getBoundingClientRect();
    var sx = box.width / canvas.width, sy = box.height / canvas.height;
    var input = kb.input;
    input.maxLength = maxLength > 0 ? maxLength : 524288;
    input.value = UTF8ToString(text);
    input.style.left = (box.left + x * sx) + 'px';
    input.style.top = (box.top + (canvas.height - y - height) * sy) + 'px';
    input.style.width = (width * sx) + 'px';
    input.style.height = (height * sy) + 'px';
    input.style.fontSize = Math.max(16, Math.round(height * sy * 0.4)) + 'px';
    kb.closed = false;
    kb.shown = true;
    if (!input.parentNode) document.body.appendChild(input);
    // Outside a touch a phone may refuse the keyboard: the input then lies over the field, and the
    // next tap on it brings the keyboard up.
    input.focus({preventScroll: true});
  },

  twinflip_keyboard_hide: function() {
    var kb = Module['twinflipKeyboard'];
    if (!kb || !kb.shown) return;
    kb.shown = false;
    kb.input.blur();
    if (kb.input.parentNode) kb.input.parentNode.removeChild(kb.input);
  },

  twinflip_keyboard_text__deps: ['malloc'],
  twinflip_keyboard_text: function() {
    var kb = Module['twinflipKeyboard'];
    if (!kb || !kb.shown) return 0;
    var value = kb.input.value;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
  },

  twinflip_keyboard_closed: function() {
    var kb = Module['twinflipKeyboard'];
    return kb && kb.shown && kb.closed ? 1 : 0;
  },
});

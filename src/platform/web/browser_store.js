// The page's side of the browser store (browser_store.cpp): every key is one IndexedDB record
// {key, kind, value, revision}, read before the game starts and written one transaction per
// batch; the other tabs hear of each commit. Everything read is checked by the game.
mergeInto(LibraryManager.library, {
  $TwinflipStore__deps: ['malloc', 'free'],
  $TwinflipStore__postset: 'addOnPreRun(TwinflipStore.load);',
  $TwinflipStore: {
    name: 'twinflip',
    // The object stores every version of this layout has; a later version opens the database
    // with a higher version and adds its own (a family's packs) in its upgrade.
    stores: {keys: {keyPath: 'key'}, aside: {autoIncrement: true}},
    // Duplicated from browser_store.cpp: the key that says the earlier version's file was taken in.
    imported: '\u0001imported',
    oldFile: '/old-store/prefs.db',
    db: null,
    state: 0,  // 1 once the records were read; 0 keeps nothing (the game runs in memory)
    oldLayout: 0,
    loaded: [],
    channel: null,
    rereading: false,
    retryTimer: 0,
    persistAsked: false,

    notice: function(reason) {
      if (Module['onStorageFailed']) Module['onStorageFailed'](reason);
    },

    missingStores: function(db) {
      return Object.keys(TwinflipStore.stores).filter(function(name) { return !db.objectStoreNames.contains(name); });
    },

    // Opened at the version it has (a later page's is fine); one that lacks a store of ours
    // (made by anything else) is opened again one version up, which adds it.
    open: function(done, failed, version) {
      var S = TwinflipStore;
      if (S.db) return done(S.db);
      var request;
      try {
        request = version ? indexedDB.open(S.name, version) : indexedDB.open(S.name);
      } catch (e) {
        return failed(e);
      }
      request.onupgradeneeded = function() {
        S.missingStores(request.result).forEach(function(name) {
          request.result.createObjectStore(name, S.stores[name]);
        });
      };
      request.onsuccess = function() {
        var db = request.result;
        if (S.missingStores(db).length) {
          db.close();
          return version ? failed('the database cannot be given its stores') : S.open(done, failed, db.version + 1);
        }
        S.db = db;
        db.onversionchange = function() {
          db.close();
          S.db = null;
        };
        done(db);
      };
      request.onerror = function(event) {
        event.preventDefault();
        failed(request.error);
      };
    },

    // A key the game could have written: text that survives the trip to UTF-8 and back.
    goodKey: function(key) {
      if (typeof key !== 'string') return false;
      try {
        encodeURIComponent(key);
        return key.indexOf('\0') < 0;
      } catch (e) {
        return false;
      }
    },

    // Every record, in key order: `each(key, record)` for the game's keys, the rest set aside.
    readAll: function(db, each, done, failed) {
      var S = TwinflipStore;
      var strays = [];
      var transaction;
      try {
        transaction = db.transaction(['keys'], 'readonly');
      } catch (e) {
        return failed(e);
      }
      var cursor = transaction.objectStore('keys').openCursor();
      cursor.onsuccess = function() {
        var at = cursor.result;
        if (!at) return;
        if (S.goodKey(at.primaryKey)) each(at.primaryKey, at.value);
        else strays.push([at.primaryKey, at.value]);
        at.continue();
      };
      transaction.oncomplete = function() {
        if (strays.length) S.setStraysAside(db, strays);
        done();
      };
      transaction.onabort = function() { failed(transaction.error); };
    },

    setStraysAside: function(db, strays) {
      try {
        var transaction = db.transaction(['keys', 'aside'], 'readwrite');
        strays.forEach(function(stray) {
          transaction.objectStore('aside').add({key: stray[0], record: stray[1], time: Date.now(), why: 'its key is not text'});
          transaction.objectStore('keys').delete(stray[0]);
        });
        err('twinflip error: ' + strays.length + ' stored record(s) with a key the game cannot have written were set aside');
      } catch (e) {
        err('could not set aside stored records: ' + e);
      }
    },

    // A run that a link drives (the page sets `keepNothing`) never opens the browser's storage.
    load: function() {
      var S = TwinflipStore;
      if (Module['keepNothing']) return;
      var settled = false;
      addRunDependency('twinflip-store');
      var settle = function(state) {
        if (settled) return;
        settled = true;
        S.state = state;
        if (!state) S.notice('notKept');
        removeRunDependency('twinflip-store');
      };
      // A browser that never answers is a browser that keeps nothing.
      setTimeout(function() {
        if (settled) return;
        settle(0);
        if (S.db) S.db.close();
        S.db = null;
      }, 5000);
      S.open(function(db) {
        S.readAll(db, function(key, record) { S.loaded.push([key, record]); }, function() {
          var imported = S.loaded.some(function(entry) { return entry[0] === S.imported; });
          if (imported) return settle(1);
          S.readOldLayout(function(state) {
            S.oldLayout = state;
            settle(1);
          });
        }, function() { settle(0); });
      }, function() { settle(0); });
    },

    // The earlier version kept a SQLite file in a folder it copied whole to the database
    // "/store"; its bytes go where the game's file reader finds them. Opening a database that
    // does not exist would make one: the upgrade is refused instead.
    readOldLayout: function(done) {
      var S = TwinflipStore;
      var request;
      var missing = false;
      try {
        request = indexedDB.open('/store');
      } catch (e) {
        return done(2);
      }
      request.onupgradeneeded = function() {
        missing = true;
        request.transaction.abort();
      };
      request.onerror = function(event) {
        event.preventDefault();
        done(missing ? 0 : 2);
      };
      request.onsuccess = function() {
        var db = request.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          return done(0);
        }
        var found = {};
        var transaction = db.transaction(['FILE_DATA'], 'readonly');
        ['', '-wal'].forEach(function(suffix) {
          var get = transaction.objectStore('FILE_DATA').get('/store/twinflip/prefs.db' + suffix);
          get.onsuccess = function() { found[suffix] = get.result; };
        });
        transaction.oncomplete = function() {
          db.close();
          done(S.placeOldFile(found));
        };
        transaction.onabort = function() {
          db.close();
          done(2);
        };
      };
    },

    placeOldFile: function(found) {
      var S = TwinflipStore;
      var bytes = function(entry) { return entry && entry.contents instanceof Uint8Array ? entry.contents : null; };
      if (found[''] === undefined) return 0;
      if (!bytes(found[''])) return 3;
      try {
        FS.mkdirTree('/old-store');
        FS.writeFile(S.oldFile, bytes(found['']));
        if (bytes(found['-wal'])) FS.writeFile(S.oldFile + '-wal', bytes(found['-wal']));
      } catch (e) {
        return 2;
      }
      return 1;
    },

    // Calls the game with a key and what the database holds for it (undefined: nothing).
    call: function(batch, key, record) {
      var fields = 0, kind = 0, number = 0, bytes = null, revision = 0;
      if (record !== undefined) {
        fields |= 1;
        if (record !== null && typeof record === 'object') {
          if (typeof record.kind === 'number') { fields |= 2; kind = record.kind; }
          if (typeof record.value === 'number') { fields |= 4; number = record.value; }
          else if (record.value instanceof Uint8Array) { fields |= 8; bytes = record.value; }
          if (typeof record.revision === 'number') { fields |= 16; revision = record.revision; }
        }
      }
      var name = new TextEncoder().encode(key);
      var size = bytes ? bytes.length : 0;
      var namePtr = _malloc(name.length + 1);
      var bytesPtr = _malloc(size + 1);
      HEAPU8.set(name, namePtr);
      if (bytes) HEAPU8.set(bytes, bytesPtr);
      try {
        if (batch === null) return _twinflip_store_known(namePtr, name.length, fields, kind, number, bytesPtr, size, revision);
        return _twinflip_store_apply(batch, namePtr, name.length, fields, kind, number, bytesPtr, size, revision);
      } finally {
        _free(namePtr);
        _free(bytesPtr);
      }
    },

    // The record the game asked to put; text is kept as its bytes, exactly.
    putRecord: function(key) {
      var size = _twinflip_store_put_size();
      var value = size < 0 ? _twinflip_store_put_number()
                           : HEAPU8.slice(_twinflip_store_put_bytes(), _twinflip_store_put_bytes() + size);
      return {key: key, kind: _twinflip_store_put_kind(), value: value, revision: _twinflip_store_put_revision()};
    },

    failed: function(batch, error) {
      var why = String((error && (error.name || error.message)) || error || 'unknown');
      TwinflipStore.notice(why === 'QuotaExceededError' ? 'storeFull' : 'notSaved');
      var text = _malloc(lengthBytesUTF8(why) + 1);
      stringToUTF8(why, text, lengthBytesUTF8(why) + 1);
      _twinflip_store_failed(batch, text);
      _free(text);
    },

    // One readwrite transaction: each key's record is read, the game applies its operations to
    // it, and the result is put in the same transaction, which keeps all of it or none.
    write: function(batch, keys) {
      var S = TwinflipStore;
      S.open(function(db) {
        var transaction;
        try {
          transaction = db.transaction(['keys', 'aside'], 'readwrite');
        } catch (e) {
          S.db = null;
          return S.failed(batch, e);
        }
        var records = transaction.objectStore('keys');
        var told = [];
        keys.forEach(function(key) {
          var get = records.get(key);
          get.onsuccess = function() {
            var stored = get.result;
            var action = S.call(batch, key, stored);
            if (action & 1) transaction.objectStore('aside').add({key: key, record: stored, time: Date.now(), why: 'damaged'});
            if (action & 2) {
              var record = S.putRecord(key);
              records.put(record);
              told.push({key: key, record: record});
            }
            if (action & 4) {
              records.delete(key);
              told.push({key: key, record: null});
            }
          };
        });
        transaction.oncomplete = function() {
          if (S.channel) S.channel.postMessage({records: told});
          _twinflip_store_committed(batch);
        };
        transaction.onabort = function() { S.failed(batch, transaction.error); };
      }, function(error) { S.failed(batch, error); });
    },

    // What another tab says it kept is as hostile as anything read: the game checks each record.
    heard: function(event) {
      var data = event.data;
      if (!data || !Array.isArray(data.records)) return;
      data.records.forEach(function(entry) {
        if (!entry || !TwinflipStore.goodKey(entry.key)) return;
        TwinflipStore.call(null, entry.key, entry.record === null ? undefined : entry.record);
      });
    },

    reread: function() {
      var S = TwinflipStore;
      if (S.rereading || document.hidden) return;
      S.rereading = true;
      var done = function() { S.rereading = false; };
      S.open(function(db) {
        S.readAll(db, function(key, record) { S.call(null, key, record); }, done, done);
      }, done);
    },

    listen: function() {
      var S = TwinflipStore;
      if (typeof BroadcastChannel === 'function') {
        S.channel = new BroadcastChannel('twinflip-store');
        S.channel.onmessage = S.heard;
      }
      window.addEventListener('focus', S.reread);
      document.addEventListener('visibilitychange', S.reread);
    },
  },

  twinflip_store_state__deps: ['$TwinflipStore'],
  twinflip_store_state: function() { return TwinflipStore.state; },

  twinflip_store_feed__deps: ['$TwinflipStore'],
  twinflip_store_feed: function() {
    var loaded = TwinflipStore.loaded;
    TwinflipStore.loaded = [];
    loaded.forEach(function(entry) { TwinflipStore.call(null, entry[0], entry[1]); });
    TwinflipStore.listen();
  },

  twinflip_store_old_layout__deps: ['$TwinflipStore'],
  twinflip_store_old_layout: function() { return TwinflipStore.oldLayout; },

  twinflip_store_begin__deps: ['$TwinflipStore'],
  twinflip_store_begin: function(batch, keys, size) {
    var names = new TextDecoder().decode(HEAPU8.subarray(keys, keys + size)).split('\0');
    TwinflipStore.write(batch, names);
  },

  twinflip_store_retry_after__deps: ['$TwinflipStore'],
  twinflip_store_retry_after: function(milliseconds) {
    clearTimeout(TwinflipStore.retryTimer);
    TwinflipStore.retryTimer = setTimeout(function() { _twinflip_store_retry(); }, milliseconds);
  },

  // Asked once a visit, after the first progress was kept; the answer changes nothing here.
  twinflip_store_kept_progress__deps: ['$TwinflipStore'],
  twinflip_store_kept_progress: function() {
    var storage = navigator.storage;
    if (TwinflipStore.persistAsked || !storage || typeof storage.persist !== 'function') return;
    TwinflipStore.persistAsked = true;
    var ask = function(kept) { return kept ? kept : storage.persist(); };
    Promise.resolve(typeof storage.persisted === 'function' ? storage.persisted() : false).then(ask)
      .catch(function(e) { console.warn('persistent storage: ' + e); });
  },
});

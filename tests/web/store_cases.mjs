// The browser test's cases for the player's store in the browser's database: two tabs, a full
// storage, a damaged record and the layout of the page's earlier version. Every change is made
// by touch, as a player makes it; what is kept is read back from IndexedDB and on screen.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const kMenu = 'Canvas/MenuPanel/MainMenu';
const kOptions = 'Canvas/MenuPanel/OptionsPanel';
const kMusic = `${kOptions}/Panel/MusicVolume/Slider`;
const kEffects = `${kOptions}/Panel/EffectsVolume/Slider`;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The game's records as kept (text as text), and what was set aside. A database the game has
// not made yet is not made here either.
function readStore(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const out = {keys: {}, aside: []};
    const request = indexedDB.open('twinflip');
    request.onupgradeneeded = () => request.transaction.abort();
    request.onerror = (event) => {
      event.preventDefault();
      resolve(out);
    };
    request.onsuccess = () => {
      const db = request.result;
      const transaction = db.transaction(['keys', 'aside'], 'readonly');
      transaction.objectStore('keys').getAll().onsuccess = (event) => {
        for (const record of event.target.result) {
          out.keys[record.key] = record.value instanceof Uint8Array ? new TextDecoder().decode(record.value) : record.value;
        }
      };
      transaction.objectStore('aside').getAll().onsuccess = (event) => {
        out.aside = event.target.result.map((entry) => ({key: entry.key, time: entry.time}));
      };
      transaction.oncomplete = () => {
        db.close();
        resolve(out);
      };
      transaction.onabort = () => reject(transaction.error);
    };
  }));
}

// Stars of story levels as the record keeps them: Base64 of the tag 1, then four bytes each.
function storedStars(text) {
  const bytes = Buffer.from(text || '', 'base64');
  const stars = [];
  for (let at = 1; at + 4 <= bytes.length; at += 4) stars.push(bytes.readInt32LE(at));
  return stars;
}

function bestScore(keys) {
  return Math.max(0, ...Object.keys(keys).filter((key) => key.startsWith('PersonalHighScore_')).map((key) => keys[key]));
}

async function waitFor(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what} after ${seconds} s`);
    await pause(250);
  }
}

// Counts the page's asks for persistent storage and every notice it shows. While
// `twinflipStorageFull` is set, every transaction that puts a record of the game fails as a full
// quota fails it: the put is made, then the whole transaction is undone with QuotaExceededError.
// (This Chromium takes no quota override over the DevTools protocol.)
async function watchPage(page) {
  await page.evaluateOnNewDocument(() => {
    window.twinflipPersistAsked = 0;
    window.twinflipNotices = [];
    window.twinflipStorageFull = false;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      if (window.twinflipStorageFull && this.name === 'keys') {
        const full = new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        Object.defineProperty(this.transaction, 'error', {value: full});
        this.transaction.abort();
      }
      return request;
    };
    if (navigator.storage) {
      navigator.storage.persisted = () => Promise.resolve(false);
      navigator.storage.persist = () => {
        ++window.twinflipPersistAsked;
        return Promise.resolve(true);
      };
    }
    document.addEventListener('DOMContentLoaded', () => {
      const notice = document.getElementById('notice');
      new MutationObserver(() => {
        if (!notice.hidden) window.twinflipNotices.push(notice.dataset.reason);
      }).observe(notice, {attributes: true, attributeFilter: ['hidden', 'data-reason']});
    });
  });
}

const noticesOf = (page) => page.evaluate(() => window.twinflipNotices);

// A volume set by touch on the options screen, back on the main menu afterwards.
async function setVolume(game, slider, along) {
  await game.touch(`${kMenu}/OptionsButton`);
  await game.waitShown(kOptions);
  await game.touch(slider, along);
  const value = (await game.inspect(slider)).value;
  await game.touch(`${kOptions}/BackButton`);
  await game.waitShown(kMenu);
  return value;
}

// A store file written by the desktop game: one story match won with it.
function desktopStoreFile(repo) {
  const binary = path.join(repo, 'build/release/twinflip');
  if (!fs.existsSync(binary)) throw new Error(`${binary} is missing: build the desktop game first`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'twinflip-old-store-'));
  const file = path.join(folder, 'prefs.db');
  execFileSync(binary, ['--headless', '--prefs', file, '--simulate', '1', '--mode', 'story', '--seed', '3'],
    {stdio: 'ignore', env: {...process.env, SDL_AUDIODRIVER: 'dummy', ALSOFT_DRIVERS: 'null'}});
  const bytes = fs.readFileSync(file);
  fs.rmSync(folder, {recursive: true, force: true});
  // The page's SQLite has no write-ahead log, so its files are marked for the rollback journal:
  // the header's two format bytes say 1 where a desktop file, its log folded in at close, says 2.
  bytes[18] = 1;
  bytes[19] = 1;
  return bytes;
}

// The records of the earlier page as its folder copy left them: the database "/store", its
// object store "FILE_DATA", one record per path.
function writeOldLayout(page, contents) {
  return page.evaluate((bytes) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/store', 21);
    request.onupgradeneeded = () => {
      request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      const files = transaction.objectStore('FILE_DATA');
      files.put({timestamp: new Date(), mode: 16877}, '/store');
      files.put({timestamp: new Date(), mode: 16877}, '/store/twinflip');
      files.put({timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes)}, '/store/twinflip/prefs.db');
      transaction.oncomplete = () => {
        db.close();
        resolve();
      };
      transaction.onabort = () => reject(transaction.error);
    };
  }), Array.from(contents));
}

function putRecords(page, records) {
  return page.evaluate((list) => new Promise((resolve, reject) => {
    const request = indexedDB.open('twinflip');
    request.onsuccess = () => {
      const transaction = request.result.transaction(['keys'], 'readwrite');
      for (const record of list) transaction.objectStore('keys').put(record);
      transaction.oncomplete = () => {
        request.result.close();
        resolve();
      };
      transaction.onabort = () => reject(transaction.error);
    };
    request.onerror = () => reject(request.error);
  }), records);
}

export function storeCases({GamePage, check, phonePage, kLevels, kRepo}) {
  const storyShowsLevelTwo = async (game) => {
    await game.touch(`${kMenu}/Buttons/StoryButton`);
    await game.waitShown('Canvas/MenuPanel/StoryPanel');
    return game.storyLevelOpen(1);
  };
  const quietAbout = (game, expected) => {
    game.errors = game.errors.filter((line) => !expected.test(line));
    game.checkConsole();
  };
  return [
    {
      name: 'store: tab B open, tab A wins a level, tab B changes a setting: both are kept and B sees the win at once',
      async run(browser, site) {
        // A page in the background draws no frames: each opens while it is in front.
        const b = new GamePage(await phonePage(browser));
        await b.open(`${site.url}?seed=7`);
        const a = new GamePage(await phonePage(browser));
        await watchPage(a.page);
        await a.open(`${site.url}?seed=7`);
        await a.waitShown(`${kMenu}/OptionsButton`);
        check(await a.page.evaluate(() => window.twinflipPersistAsked) === 0, 'the page asked for persistent storage at start');
        await a.page.bringToFront();
        await a.winFirstStoryLevel();
        await b.page.bringToFront();
        const music = await setVolume(b, kMusic, 0.25);
        check(await storyShowsLevelTwo(b), 'tab B does not show the level tab A opened');
        await pause(3000);
        const next = new GamePage(await phonePage(browser));
        await next.open(`${site.url}?seed=7`);
        check(await storyShowsLevelTwo(next), 'on the next visit level two is locked');
        check(Math.abs((await next.inspect(kMusic)).value - music) < 1e-6, "on the next visit tab B's music volume is lost");
        const kept = await readStore(next.page);
        check(kept.keys.LevelID === 1, `after tab B's setting the kept level is ${kept.keys.LevelID}, not 1`);
        check(storedStars(kept.keys.LevelStars)[0] === 3, "after tab B's setting level one has no stars");
        check(bestScore(kept.keys) > 0, "after tab B's setting no best score is kept");
        check(await a.page.evaluate(() => window.twinflipPersistAsked) === 1,
              'the page did not ask once for persistent storage after the first kept win');
        for (const game of [a, b, next]) game.checkConsole();
      },
    },
    {
      name: 'store: a full storage says so once, the game plays on, and what was kept stays until there is room',
      async run(browser, site) {
        const game = new GamePage(await phonePage(browser));
        await watchPage(game.page);
        await game.open(`${site.url}?seed=7`);
        const before = await setVolume(game, kMusic, 0.25);
        const kept = await waitFor('the first volume is not kept', 20, async () => {
          const store = await readStore(game.page);
          return Math.abs(store.keys.BGM - before) < 1e-6 ? store : null;
        });
        await game.page.evaluate(() => { window.twinflipStorageFull = true; });
        const music = await setVolume(game, kMusic, 0.75);
        const effects = await setVolume(game, kEffects, 0.25);
        await waitFor('no notice of the full storage', 20, async () => (await noticesOf(game.page)).includes('storeFull'));
        await pause(4000);  // retries
        const notices = await noticesOf(game.page);
        check(notices.filter((reason) => reason === 'storeFull').length === 1, `the notices shown: ${notices.join(', ')}`);
        await game.touch(`${kMenu}/Buttons/StoryButton`);
        await game.waitShown('Canvas/MenuPanel/StoryPanel', 30);
        await game.touch('Canvas/MenuPanel/StoryPanel/BackButton');
        await game.waitShown(kMenu, 30);
        const during = await readStore(game.page);
        check(JSON.stringify(during.keys) === JSON.stringify(kept.keys), 'a failed write changed what was kept');
        const visit = new GamePage(await phonePage(browser));
        await visit.open(`${site.url}?seed=7`);
        check(Math.abs((await visit.inspect(kMusic)).value - before) < 1e-6, 'a visit while the storage is full lost the kept volume');
        await visit.page.close();
        await game.page.bringToFront();
        await game.page.evaluate(() => { window.twinflipStorageFull = false; });
        // The retry alone writes what waited; no touch is needed.
        await waitFor('what waited is not written once there is room', 90, async () => {
          const store = await readStore(game.page);
          return Math.abs(store.keys.BGM - music) < 1e-6 && Math.abs(store.keys.SE - effects) < 1e-6;
        });
        await game.reload();
        check(Math.abs((await game.inspect(kMusic)).value - music) < 1e-6, 'after room returned the music volume is not kept');
        quietAbout(game, /could not keep preferences just now/i);
      },
    },
    {
      name: 'store: damaged records are set aside and the game starts and keeps its settings',
      async run(browser, site) {
        const game = new GamePage(await phonePage(browser));
        await game.open(`${site.url}?seed=7`);
        await waitFor('the database is not made', 20, async () => Object.keys((await readStore(game.page)).keys).length > 0);
        await putRecords(game.page, [
          {key: 'BGM', kind: 7, value: 1},
          {key: 'SE', kind: 0, value: 'loud'},
          {key: 'LevelID', kind: 0, value: 2.5},
          {key: [1, 2], kind: 0, value: 1},
          {key: 'BGS', value: 'no kind'},
        ]);
        await game.reload();
        const music = await setVolume(game, kMusic, 0.25);
        await waitFor('the volume is not kept', 20, async () => Math.abs((await readStore(game.page)).keys.BGM - music) < 1e-6);
        await game.reload();
        check(Math.abs((await game.inspect(kMusic)).value - music) < 1e-6, 'after a reload the music volume is not kept');
        const store = await readStore(game.page);
        const aside = store.aside.map((entry) => String(entry.key)).sort();
        check(JSON.stringify(aside) === JSON.stringify(['1,2', 'BGM', 'BGS', 'LevelID', 'SE']), `set aside: ${aside.join(', ')}`);
        check(store.aside.every((entry) => typeof entry.time === 'number'), 'a record set aside has no time');
        // The game writes some of these keys again at start, with values of their own kind.
        check(typeof (store.keys.SE ?? 0) === 'number' && Number.isInteger(store.keys.LevelID ?? 0),
              `a damaged record is still among the kept ones: ${JSON.stringify(store.keys)}`);
        quietAbout(game, /is damaged|cannot have written/);
      },
    },
    {
      name: "store: the progress kept in the earlier version's file is taken in once and its database left in place",
      async run(browser, site) {
        const bytes = desktopStoreFile(kRepo);
        const page = await phonePage(browser);
        // The page's origin without the game, to leave the earlier version's records.
        await page.goto(`${site.url}manifest.webmanifest`);
        await writeOldLayout(page, bytes);
        // And a database of the game's name without its object stores, as anything could leave.
        await page.evaluate(() => new Promise((resolve) => {
          const request = indexedDB.open('twinflip');
          request.onsuccess = () => {
            request.result.close();
            resolve();
          };
        }));
        const game = new GamePage(page);
        await game.open(`${site.url}?seed=7`);
        check(await storyShowsLevelTwo(game), 'the level won before the new layout is locked');
        const store = await waitFor('the import is not kept', 20, async () => {
          const now = await readStore(page);
          return now.keys['\u0001imported'] === 1 ? now : null;
        });
        check(store.keys.LevelID === 1 && bestScore(store.keys) > 0, `imported: ${JSON.stringify(Object.keys(store.keys))}`);
        check(storedStars(store.keys.LevelStars)[0] === 3, 'the stars of the level won before were not taken in');
        const old = await page.evaluate(async () => (await indexedDB.databases()).map((db) => db.name));
        check(old.includes('/store'), 'the earlier version\'s database is gone');
        game.checkConsole();
      },
    },
  ];
}

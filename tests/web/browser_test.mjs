// The web page (build/web) in headless Chromium as a phone, with touch only: a quick game to
// its results, settings and story progress kept across a reload, and a start with no network.
// Every case fails on an error in the console, a blank or one-colour canvas, or an unmet
// expectation of its script. Screenshots go to docs/screenshots/web_*.png.
// Usage: node tests/web/browser_test.mjs [build/web]; TWINFLIP_WEB_CASE=words runs the cases
// whose names hold those words.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchPhoneBrowser, phonePage, waitForGame} from './phone.mjs';
import {startServer} from './serve.mjs';
import {sealPage} from '../../tools/seal-web.mjs';
import {storeCases} from './store_cases.mjs';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kShots = path.join(kRepo, 'docs/screenshots');
const kMenu = 'Canvas/MenuPanel/MainMenu';
const kQuickButton = `${kMenu}/Buttons/QuickGameButton`;
const kOptions = 'Canvas/MenuPanel/OptionsPanel';
const kLevels = 'Canvas/MenuPanel/StoryPanel/Levels';

// The French name of an entry of a string table, as the content says it.
function frenchString(table, key) {
  const rows = fs.readFileSync(path.join(kRepo, 'content/strings', `${table}.csv`), 'utf8').split('\n');
  const row = rows.find((line) => line.startsWith(key + ','));
  return row.split(',')[2];
}

// A quick game from its Play button on (the test opens it by touch, or the script taps it).
const kQuickGameScript = `
wait-until Canvas/GamePanel shown 60
wait-turn 20
wait 1
card-miss
wait 0.5
clear-board
wait-until Canvas/EndGamePanel shown 10
expect Canvas/EndGamePanel/Card/Head Well done!
wait 4
`;

const kQuickGameByScript = `
wait 0.5
tap ${kQuickButton}
wait-until Canvas/MenuPanel/ModeOptions shown
tap Canvas/MenuPanel/ModeOptions/PlayButton
${kQuickGameScript}`;

class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}

// One page of the phone, with its console watched and the game's screen readable.
class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => this.errors.push(`page: ${error.message}`));
  }

  async open(url) {
    await this.page.goto(url);
    const message = await waitForGame(this.page);
    check(message === null, `the page shows "${message}" instead of the game`);
  }

  async reload() {
    await this.page.reload();
    const message = await waitForGame(this.page);
    check(message === null, `the page shows "${message}" instead of the game after a reload`);
  }

  async inspect(objectPath) {
    return this.page.evaluate((p) => JSON.parse(Module.ccall('twinflip_inspect', 'string', ['string'], [p])), objectPath);
  }

  // Real seconds: generous, as software WebGL on a small, busy machine draws a few frames a second.
  async waitShown(objectPath, seconds = 180) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const found = await this.inspect(objectPath);
      if (found && found.shown) return found;
      check(Date.now() < end, `${objectPath} not shown after ${seconds} s`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // The centre of an object (or of a rectangle in its place) in page points.
  async pointOf(rect, along = 0.5) {
    const canvas = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return {left: box.left, top: box.top, scale: box.width / c.width};
    });
    return {x: canvas.left + (rect.x + rect.w * along) * canvas.scale, y: canvas.top + (rect.y + rect.h / 2) * canvas.scale};
  }

  async tapCanvas(x, y) {
    const point = await this.pointOf({x, y, w: 0, h: 0});
    await this.page.touchscreen.tap(point.x, point.y);
  }

  async board() {
    return this.page.evaluate(() => JSON.parse(Module.ccall('twinflip_inspect_board', 'string', [], [])));
  }

  // Plays the match on screen by touch, as a player who remembers every card, to its end or for
  // `pairs` pairs: each move taps a card, then the card of the same face. The computer's turns
  // are waited out.
  async clearBoardByTouch(seconds = 600, pairs = Infinity) {
    const end = Date.now() + seconds * 1000;
    const until = async (done, what) => {
      for (const stop = Date.now() + 30000; ; await new Promise((resolve) => setTimeout(resolve, 100))) {
        const board = await this.board();
        if (done(board)) return board;
        check(Date.now() < stop && Date.now() < end, `the board did not answer a tap: ${what}`);
      }
    };
    for (let found = 0; found < pairs;) {
      const board = await until((b) => b && (b.takesTap || b.cards.length === 0), 'it never took a tap');
      if (board.cards.length === 0) return;
      const first = board.cards.find((card) => card.selected);
      if (!first) {
        await this.tapCanvas(board.cards[0].x, board.cards[0].y);
        await until((b) => b.cards.some((card) => card.selected), 'the first card did not turn');
        continue;
      }
      const second = board.cards.find((card) => card !== first && card.face === first.face);
      check(second, `the board has no card to pair with ${first.face}`);
      await this.tapCanvas(second.x, second.y);
      await until((b) => b.cards.length < board.cards.length, 'a pair did not leave the board');
      ++found;
    }
  }

  // Whether level `index` (from 0) of the open story screen can be played: a locked one shows
  // its padlock alone, an open one its number.
  async storyLevelOpen(index) {
    const number = await this.inspect(`${kLevels}/StoryButtonItem[${index}]/LevelID`);
    check(number, `the story screen has no level ${index + 1}`);
    return number.shown && number.text === String(index + 1);
  }

  // From the main menu: story level 1 won by touch, up to its results.
  async winFirstStoryLevel() {
    await this.touch(`${kMenu}/Buttons/StoryButton`);
    await this.waitShown('Canvas/MenuPanel/StoryPanel');
    await this.touch(`${kLevels}/StoryButtonItem`);
    await this.waitShown('Canvas/GamePanel');
    await this.clearBoardByTouch();
    await this.waitShown('Canvas/EndGamePanel', 60);
    const head = await this.inspect('Canvas/EndGamePanel/Card/Head');
    check(head.text === 'Well done!', `the results of a won level say "${head.text}"`);
    // The copy to the browser's storage finishes after the frame that wrote it.
    await new Promise((resolve) => setTimeout(resolve, 3000));
  }

  // Shown and no longer moving (a screen's entrance slides its buttons in).
  async waitSettled(objectPath, seconds = 180) {
    let last = await this.waitShown(objectPath, seconds);
    for (let i = 0; i < 50; ++i) {
      await new Promise((resolve) => setTimeout(resolve, 150));
      const now = await this.waitShown(objectPath, seconds);
      if (now.x === last.x && now.y === last.y && now.w === last.w && now.h === last.h) return now;
      last = now;
    }
    return last;
  }

  async touch(objectPath, along = 0.5) {
    const point = await this.pointOf(await this.waitSettled(objectPath), along);
    await this.page.touchscreen.tap(point.x, point.y);
    await new Promise((resolve) => setTimeout(resolve, 300));
  }

  // Two fingers down on the object together: the game must take them as one tap.
  async touchWithTwoFingers(objectPath) {
    const point = await this.pointOf(await this.waitShown(objectPath));
    const session = await this.page.createCDPSession();
    const fingers = [{x: point.x, y: point.y, id: 1}, {x: point.x + 12, y: point.y + 6, id: 2}];
    await session.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers});
    await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await session.detach();
    await new Promise((resolve) => setTimeout(resolve, 300));
  }

  // How the game's run ended: {exitCode, failure}.
  async ended(seconds = 900) {
    await this.page.waitForFunction(() => window.twinflipEnded !== undefined, {timeout: seconds * 1000});
    return this.page.evaluate(() => window.twinflipEnded);
  }

  async scriptEnded(seconds = 900) {
    const ended = await this.ended(seconds);
    check(ended.exitCode === 0, `the script failed: ${ended.failure || 'exit ' + ended.exitCode}`);
  }

  async waitControlled() {
    const controlled = await this.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 300 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 100));
      return !!navigator.serviceWorker.controller;
    });
    check(controlled, 'no service worker controls the page after its first visit');
  }

  // Asks the browser to look for a new worker and waits for its install to end either way.
  async lookForNewVersion() {
    return this.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => {});
      for (let i = 0; i < 1200 && registration.installing; ++i) await new Promise((r) => setTimeout(r, 100));
      return {waiting: !!registration.waiting, caches: (await caches.keys()).filter((n) => n.startsWith('twinflip-'))};
    });
  }

  // Which version's page and content the page was served.
  async servedVersion(byte) {
    return this.page.evaluate(async (at) => {
      const data = new Uint8Array(await (await fetch('content.data')).arrayBuffer());
      const meta = document.querySelector('meta[name=twinflip-test-version]');
      return {page: meta ? meta.content : null, data: String.fromCharCode(data[at])};
    }, byte);
  }

  async updateOffer() {
    return this.page.evaluate(() => {
      const offer = document.getElementById('update');
      if (offer.hidden) return null;
      const box = offer.getBoundingClientRect();
      return {text: offer.textContent, x: box.left + box.width / 2, y: box.top + box.height / 2, h: box.height};
    });
  }

  // Everything the browser's storage holds for the page's origin: each record's fingerprint.
  async storedRecords() {
    return this.page.evaluate(async () => {
      const answer = (request) => new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      const records = {};
      for (const {name} of await indexedDB.databases()) {
        const db = await answer(indexedDB.open(name));
        for (const storeName of db.objectStoreNames) {
          const store = db.transaction(storeName, 'readonly').objectStore(storeName);
          const [keys, values] = await Promise.all([answer(store.getAllKeys()), answer(store.getAll())]);
          for (let i = 0; i < keys.length; ++i) {
            const bytes = new TextEncoder().encode(JSON.stringify(values[i]));
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
            records[`${name}/${storeName}/${keys[i]}`] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
          }
        }
        db.close();
      }
      return records;
    });
  }

  // A screenshot of the phone's screen that must show a picture, not one colour.
  async screenshot(name) {
    const png = await this.page.screenshot({type: 'png'});
    const colours = await this.page.evaluate(async (data) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const seen = new Set();
      for (let i = 0; i < pixels.length; i += 4 * 97) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      return seen.size;
    }, Buffer.from(png).toString('base64'));
    check(colours >= 64, `the screen shows ${colours} colours: blank or one colour`);
    if (name) {
      fs.mkdirSync(kShots, {recursive: true});
      fs.writeFileSync(path.join(kShots, name), png);
    }
  }

  checkConsole() {
    check(this.errors.length === 0, this.errors.join('\n'));
  }
}

// The records of `after` that differ from `before`: added, changed or gone.
function changedRecords(before, after) {
  const keys = new Set([...Object.keys(before), ...Object.keys(after)]);
  return [...keys].filter((key) => before[key] !== after[key])
    .map((key) => `${key} ${!(key in before) ? 'added' : !(key in after) ? 'gone' : 'changed'}`);
}

// content.data with one packed file's bytes turned to spaces, which no loader takes.
function packWithBlankedFile(root, file) {
  const index = fs.readFileSync(path.join(root, 'content.js'), 'utf8');
  const entry = new RegExp(`"filename": "${file}", "start": (\\d+), "end": (\\d+)`).exec(index);
  const data = fs.readFileSync(path.join(root, 'content.data'));
  data.fill(0x20, Number(entry[1]), Number(entry[2]));
  return data;
}

// A copy of the built page in `dest` as version `name` (one letter): its index.html, content.js
// and a byte of content.data (in a licence text the game does not read) say which, and its
// worker is sealed for those files. Returns the worker's version.
function makeVersion(root, dest, name) {
  fs.cpSync(root, dest, {recursive: true});
  const index = path.join(dest, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8')
    .replace('<head>', `<head>\n<meta name="twinflip-test-version" content="${name}">`));
  fs.appendFileSync(path.join(dest, 'content.js'), `\n// version ${name}\n`);
  const data = fs.readFileSync(path.join(dest, 'content.data'));
  data[versionByteOf(dest)] = name.charCodeAt(0);
  fs.writeFileSync(path.join(dest, 'content.data'), data);
  return sealPage(dest);
}

function versionByteOf(root) {
  const index = fs.readFileSync(path.join(root, 'content.js'), 'utf8');
  return Number(/"filename": "\/content\/fonts\/Comfortaa-OFL.txt", "start": (\d+)/.exec(index)[1]);
}

function withScript(url, script, seed = 7) {
  return `${url}?seed=${seed}&script=${encodeURIComponent(script)}`;
}

const cases = [
  {
    name: 'a quick game plays to its results with touch taps',
    async run(browser, site) {
      const game = new GamePage(await phonePage(browser));
      await game.open(withScript(site.url, kQuickGameScript));
      await game.waitShown(kQuickButton);
      await game.screenshot('web_main_menu.png');
      await game.touchWithTwoFingers(kQuickButton);
      const options = await game.waitShown('Canvas/MenuPanel/ModeOptions');
      check(options.shown, 'the quick game button did not open its options');
      const play = await game.inspect('Canvas/MenuPanel/ModeOptions/PlayButton');
      check(play && play.shown, 'two fingers went past the options screen: they made two taps');
      await game.touch('Canvas/MenuPanel/ModeOptions/PlayButton');
      await game.waitShown('Canvas/GamePanel');
      await new Promise((resolve) => setTimeout(resolve, 2500));
      await game.screenshot('web_board.png');
      await game.scriptEnded();
      await game.screenshot('web_results.png');
      game.checkConsole();
    },
  },
  {
    name: 'the idle main menu passes frames up and stops the repaints until a touch, which is answered at once',
    async run(browser, site) {
      const game = new GamePage(await phonePage(browser));
      // Counts the repaints the page asks the browser for.
      await game.page.evaluateOnNewDocument(() => {
        const ask = window.requestAnimationFrame.bind(window);
        window.twinflipRepaintsAsked = 0;
        window.requestAnimationFrame = (callback) => {
          ++window.twinflipRepaintsAsked;
          return ask(callback);
        };
      });
      await game.open(`${site.url}?seed=7`);
      await game.waitShown(kQuickButton);
      const counts = () => game.page.evaluate(() => ({
        frames: Module.ccall('twinflip_frames_run', 'number', [], []), repaints: window.twinflipRepaintsAsked}));
      await new Promise((resolve) => setTimeout(resolve, 3000));  // the menu's entrance
      const before = await counts();
      await new Promise((resolve) => setTimeout(resolve, 2000));
      const after = await counts();
      const frames = after.frames - before.frames;
      const repaints = after.repaints - before.repaints;
      check(frames <= 6, `the idle main menu ran ${frames} frames in 2 s`);
      // At every repaint the page would ask 120 times in 2 s; dozing, about 8.
      check(repaints <= 30, `the idle main menu asked for ${repaints} repaints in 2 s`);
      await game.touch(kQuickButton);
      await game.waitShown('Canvas/MenuPanel/ModeOptions', 30);
      await game.screenshot();
      game.checkConsole();
    },
  },
  {
    name: 'the browser\'s Back goes up one screen, asks before leaving a match, and leaves from the main menu',
    async run(browser, site) {
      const game = new GamePage(await phonePage(browser));
      await game.page.goto('about:blank');
      await game.open(`${site.url}?seed=7`);
      await game.waitShown(kQuickButton);
      const onTheGame = async () => new URL(game.page.url()).pathname === new URL(site.url).pathname;
      const browserBack = async (where) => {
        await game.page.evaluate(() => history.back());
        await new Promise((resolve) => setTimeout(resolve, 500));
        check(await onTheGame(), `the browser's Back on ${where} left the page for ${game.page.url()}`);
      };
      const menus = 'Canvas/MenuPanel';
      // Each screen and the screen its Back leads to, reached from the main menu through the first.
      const routes = [
        [[`${kMenu}/OptionsButton`, kOptions]],
        [[`${kMenu}/PrivacyButton`, `${menus}/PrivacyPanel`]],
        [[`${kMenu}/Buttons/StoryButton`, `${menus}/StoryPanel`]],
        [[`${kMenu}/Buttons/VersusButton`, `${menus}/VersusMenu`]],
        [[kQuickButton, `${menus}/ModeOptions`]],
        [[`${kMenu}/Buttons/CodexButton`, `${menus}/CodexPanel`],
         [`${menus}/CodexPanel/Viewport/Content/PackEntry`, `${menus}/CodexCardsListPanel`]],
      ];
      for (const route of routes) {
        for (const [button, screen] of route) {
          await game.touch(button);
          await game.waitShown(screen, 60);
        }
        const ladder = [kMenu, ...route.map(([, screen]) => screen)];
        for (let step = ladder.length - 1; step > 0; --step) {
          await browserBack(ladder[step]);
          await game.waitShown(ladder[step - 1], 30);
          const left = await game.inspect(ladder[step]);
          check(!left.shown, `the browser's Back left ${ladder[step]} shown`);
        }
      }
      // The game's own Back takes the page's entry away with it: the browser's next Back leaves.
      await game.touch(`${kMenu}/OptionsButton`);
      await game.waitShown(kOptions, 60);
      await game.touch(`${kOptions}/BackButton`);
      await game.waitShown(kMenu, 30);
      await new Promise((resolve) => setTimeout(resolve, 500));
      check(await onTheGame(), 'the game\'s own Back left the page');
      // In a match the browser's Back asks first; the big answer keeps the match going.
      await game.touch(kQuickButton);
      await game.touch('Canvas/MenuPanel/ModeOptions/PlayButton');
      await game.waitShown('Canvas/GamePanel', 60);
      for (const answer of ['PrimaryButton', 'SecondaryButton']) {
        await browserBack('the match');
        const question = await game.waitShown('Canvas/ConfirmDialog/Card/Question', 30);
        check(question.text === 'Leave this match?', `the browser's Back in a match asks "${question.text}"`);
        await game.touch(`Canvas/ConfirmDialog/Card/${answer}`);
        await new Promise((resolve) => setTimeout(resolve, 500));
        if (answer === 'PrimaryButton') {
          check((await game.inspect('Canvas/GamePanel')).shown, 'keeping on playing ended the match');
        }
      }
      // Leaving comes back to the screen the match started from; Back climbs from there.
      for (let climbs = 0; !(await game.inspect(kMenu)).shown; ++climbs) {
        check(climbs < 3 && !(await game.inspect('Canvas/GamePanel')).shown, 'leaving the match did not lead back to the main menu');
        await new Promise((resolve) => setTimeout(resolve, 1000));
        if (!(await game.inspect(kMenu)).shown) await browserBack('the screen the match left to');
      }
      await new Promise((resolve) => setTimeout(resolve, 500));
      await game.page.evaluate(() => history.back());
      await game.page.waitForFunction(() => location.href === 'about:blank', {timeout: 30000})
        .catch(() => check(false, `the browser's Back on the main menu stayed on ${game.page.url()}`));
      game.checkConsole();
    },
  },
  {
    name: 'a Back mark found in the history at start keeps the page and its Back',
    async run(browser, site) {
      const game = new GamePage(await phonePage(browser));
      await game.page.goto('about:blank');
      await game.page.evaluateOnNewDocument(() => {
        if (location.protocol === 'about:') return;
        history.replaceState({twinflip: 'twinflip-back', screen: '../../../etc', more: [1, 2, 3]}, '');
      });
      await game.open(`${site.url}?seed=7`);
      await game.waitShown(kQuickButton);
      await new Promise((resolve) => setTimeout(resolve, 1500));
      const where = await game.page.evaluate(() => ({href: location.href, state: history.state}));
      check(where.href !== 'about:blank', 'a mark in the history at start stepped back out of the page');
      check(where.state === null, `the mark was kept: ${JSON.stringify(where.state)}`);
      await game.touch(`${kMenu}/OptionsButton`);
      await game.waitShown(kOptions, 60);
      await game.page.evaluate(() => history.back());
      await game.waitShown(kMenu, 30);
      game.checkConsole();
    },
  },
  {
    name: 'the page\'s main menu has no Quit and the page\'s language follows the game\'s',
    async run(browser, site) {
      const game = new GamePage(await phonePage(browser));
      await game.open(`${site.url}?seed=7`);
      await game.waitShown(kQuickButton);
      const quit = await game.inspect(`${kMenu}/QuitButton`);
      check(!quit || !quit.shown, 'the page\'s main menu offers Quit');
      const said = () => game.page.evaluate(() => ({
        lang: document.documentElement.lang,
        description: (document.querySelector('meta[name="description"]') || {}).content || ''}));
      const languages = [['en', 0, 'memory game'], ['fr', 1, 'jeu de mémoire'], ['es', 2, 'juego de memoria']];
      for (const [code, entry, words] of languages) {
        if (entry > 0) {
          await game.touch(`${kMenu}/OptionsButton`);
          await game.waitShown(kOptions);
          await game.touch(`${kOptions}/Panel/Language/Dropdown`);
          const point = await game.pointOf(await game.inspect(`${kOptions}/Panel/Language/Dropdown#${entry}`));
          await game.page.touchscreen.tap(point.x, point.y);
          await new Promise((resolve) => setTimeout(resolve, 300));
          await game.touch(`${kOptions}/BackButton`);
          await game.waitShown(kMenu);
        }
        const page = await said();
        check(page.lang === code, `in ${code} the page says lang="${page.lang}"`);
        check(page.description.includes(words), `in ${code} the page's description is "${page.description}"`);
        for (const [width, height] of [[390, 844], [844, 390]]) {
          await game.page.setViewport({...game.page.viewport(), width, height});
          await game.waitSettled(kQuickButton);
          await new Promise((resolve) => setTimeout(resolve, 500));
          const again = await game.inspect(`${kMenu}/QuitButton`);
          check(!again || !again.shown, `at ${width}x${height} the page's main menu offers Quit`);
          await game.screenshot(`web_main_menu_${code}_${width}x${height}.png`);
        }
        await game.page.setViewport({...game.page.viewport(), width: 390, height: 844});
      }
      game.checkConsole();
    },
  },
  {
    name: 'the manifest names the game, allows both layouts and has opaque icons on the sky\'s colour',
    async run(browser, site) {
      const page = await phonePage(browser);
      await page.goto(site.url);
      const found = await page.evaluate(async () => {
        const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
        const theme = document.querySelector('meta[name="theme-color"]').content;
        const pixels = async (href) => {
          const bitmap = await createImageBitmap(await (await fetch(href)).blob());
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const context = canvas.getContext('2d');
          context.drawImage(bitmap, 0, 0);
          return {w: bitmap.width, h: bitmap.height, data: Array.from(context.getImageData(0, 0, bitmap.width, bitmap.height).data)};
        };
        const maskable = manifest.icons.find((icon) => String(icon.purpose).split(' ').includes('maskable'));
        const apple = document.querySelector('link[rel="apple-touch-icon"]');
        return {
          manifest, theme,
          maskable: maskable && await pixels(new URL(maskable.src, location.href).href),
          apple: apple && await pixels(apple.href),
        };
      });
      await page.close();
      const {manifest, theme} = found;
      const sky = '#7ec8f8';  // the top of the game's sky
      check(typeof manifest.id === 'string' && manifest.id.length > 0, `the manifest's id is ${manifest.id}`);
      check(['en', 'fr', 'es'].includes(manifest.lang), `the manifest's lang is ${manifest.lang}`);
      check(manifest.orientation === undefined || manifest.orientation === 'any',
            `the manifest's orientation "${manifest.orientation}" forbids the side-on layout`);
      for (const [what, colour] of [['theme_color', manifest.theme_color], ['background_color', manifest.background_color],
                                    ['the page\'s theme-color', theme]]) {
        check(String(colour).toLowerCase() === sky, `${what} is ${colour}, not the sky's ${sky}`);
      }
      const alphaAt = (icon, x, y) => icon.data[(y * icon.w + x) * 4 + 3];
      check(found.maskable, 'the manifest has no maskable icon');
      const m = found.maskable;
      const corners = [[0, 0], [m.w - 1, 0], [0, m.h - 1], [m.w - 1, m.h - 1]];
      check(corners.every(([x, y]) => alphaAt(m, x, y) === 255), 'the maskable icon is not opaque at its corners');
      // Only the background outside the central 80 % circle, which any launcher's mask keeps.
      const background = m.data.slice(0, 4).join();
      let outside = 0;
      for (let y = 0; y < m.h; ++y) {
        for (let x = 0; x < m.w; ++x) {
          const inside = Math.hypot(x + 0.5 - m.w / 2, y + 0.5 - m.h / 2) <= 0.4 * m.w;
          const at = (y * m.w + x) * 4;
          if (!inside && m.data.slice(at, at + 4).join() !== background) ++outside;
        }
      }
      check(outside === 0, `${outside} pixels of the maskable icon's picture lie outside its safe zone`);
      check(found.apple, 'the page has no apple-touch-icon');
      const a = found.apple;
      check(a.w === 180 && a.h === 180, `the apple-touch-icon is ${a.w}x${a.h}, not 180x180`);
      let seeThrough = 0;
      for (let i = 3; i < a.data.length; i += 4) if (a.data[i] !== 255) ++seeThrough;
      check(seeThrough === 0, `${seeThrough} pixels of the apple-touch-icon are transparent`);
    },
  },
  {
    name: 'the interface language, a volume and a story win are kept across a reload',
    async run(browser, site) {
      const game = new GamePage(await phonePage(browser));
      await game.open(`${site.url}?seed=7`);
      await game.winFirstStoryLevel();
      await game.open(`${site.url}?seed=7`);
      await game.touch(`${kMenu}/OptionsButton`);
      await game.waitShown(kOptions);
      await game.touch(`${kOptions}/Panel/Language/Dropdown`);
      const dropdown = await game.inspect(`${kOptions}/Panel/Language/Dropdown`);
      check(dropdown.expanded, 'the language list did not open');
      const french = await game.inspect(`${kOptions}/Panel/Language/Dropdown#1`);
      const point = await game.pointOf(french);
      await game.page.touchscreen.tap(point.x, point.y);
      await new Promise((resolve) => setTimeout(resolve, 300));
      await game.touch(`${kOptions}/Panel/MusicVolume/Slider`, 0.25);
      const music = (await game.inspect(`${kOptions}/Panel/MusicVolume/Slider`)).value;
      check(Math.abs(music - 0.25) < 0.1, `the music slider reads ${music} after a touch at a quarter`);
      // At once, as a player closing the tab right after a change would.
      await game.reload();
      const quick = await game.inspect(kQuickButton);
      const expected = frenchString('menu', 'quick_game');
      check(quick.text === expected, `after a reload the quick game button says "${quick.text}", not "${expected}"`);
      const kept = (await game.inspect(`${kOptions}/Panel/MusicVolume/Slider`)).value;
      check(Math.abs(kept - music) < 0.001, `after a reload the music volume is ${kept}, not ${music}`);
      await game.touch(`${kMenu}/Buttons/StoryButton`);
      await game.waitShown('Canvas/MenuPanel/StoryPanel');
      check(await game.storyLevelOpen(1), 'after a reload level two is locked: the story win was lost');
      await game.screenshot();
      game.checkConsole();
    },
  },
  {
    name: 'links with a script or an automatic match leave what the player kept as it was',
    async run(browser, site) {
      const game = new GamePage(await phonePage(browser));
      await game.open(`${site.url}?seed=7`);
      const cardNames = `${kOptions}/Panel/CardNames/Toggle`;
      const before = {names: (await game.inspect(cardNames)).on, best: (await game.inspect(`${kMenu}/BestScore`)).text};
      // A match left after its first pair, as a child called away would.
      await game.touch(kQuickButton);
      await game.touch('Canvas/MenuPanel/ModeOptions/PlayButton');
      await game.waitShown('Canvas/GamePanel');
      await game.clearBoardByTouch(600, 1);
      const cardsLeft = (await game.board()).cards.length;
      await new Promise((resolve) => setTimeout(resolve, 3000));
      const stored = await game.storedRecords();
      check(Object.keys(stored).length > 0, 'nothing was kept before the links: the check would see nothing');
      // Each would, on the player's own store: drop the kept match, turn card names off, play a
      // match to a best score, write screenshots into the stored folder.
      const script = `
wait-until Canvas/ConfirmDialog shown 60
tap Canvas/ConfirmDialog/Card/SecondaryButton
wait 0.5
tap ${kMenu}/OptionsButton
wait-until ${kOptions} shown
tap ${cardNames}
tap ${kOptions}/BackButton
wait-until ${kMenu} shown
${kQuickGameByScript}
screenshot /store/twinflip/shot.png
screenshot /store/shot.png
wait 0.5
`;
      for (const link of [withScript(site.url, script), `${site.url}?seed=7&autoplay=1`]) {
        await game.open(link);
        await game.ended();
        await new Promise((resolve) => setTimeout(resolve, 3000));
        const changed = changedRecords(stored, await game.storedRecords());
        check(changed.length === 0, `${link.slice(site.url.length, 60)}... changed the store: ${changed.join(', ')}`);
      }
      await game.open(`${site.url}?seed=7`);
      const question = await game.waitShown('Canvas/ConfirmDialog/Card/Question', 60);
      check(question.text === 'Continue your game?', `the kept match is not offered: the page asks "${question.text}"`);
      const after = {names: (await game.inspect(cardNames)).on, best: (await game.inspect(`${kMenu}/BestScore`)).text};
      check(after.names === before.names, `card names went from ${before.names} to ${after.names}`);
      check(after.best === before.best, `the best score went from "${before.best}" to "${after.best}"`);
      await game.touch('Canvas/ConfirmDialog/Card/PrimaryButton');
      await game.waitShown('Canvas/GamePanel');
      const board = await game.page.waitForFunction(() => {
        const b = JSON.parse(Module.ccall('twinflip_inspect_board', 'string', [], []));
        return b && b.cards.length > 0 && b.cards;
      }, {timeout: 120000}).then((handle) => handle.jsonValue());
      check(board.length === cardsLeft, `the kept match came back with ${board.length} cards, not ${cardsLeft}`);
      game.checkConsole();
    },
  },
  {
    name: 'a link\'s script too long to hold or to run ends in a failure that says so',
    async run(browser, site) {
      const long = new GamePage(await phonePage(browser));
      await long.page.goto(withScript(site.url, '# a line of nothing\n'.repeat(4000)));
      const tooLong = await long.ended(300);
      check(tooLong.exitCode !== 0 && /longer than 64 KiB/.test(tooLong.failure),
            `a script of 80 KiB ended with exit ${tooLong.exitCode}: "${tooLong.failure}"`);
      // The page's clock is moved past the bound once the script runs, not a real wait.
      const slow = new GamePage(await phonePage(browser));
      await slow.page.evaluateOnNewDocument(() => {
        const now = performance.now.bind(performance);
        performance.now = () => now() + (window.twinflipClockAhead || 0);
      });
      await slow.open(withScript(site.url, 'wait 3600\nwait 3600\n'));
      await slow.page.evaluate(() => { window.twinflipClockAhead = 21 * 60 * 1000; });
      const tooSlow = await slow.ended(120);
      check(tooSlow.exitCode !== 0 && /still running after 20 minutes/.test(tooSlow.failure),
            `a script of two hours' waits ended with exit ${tooSlow.exitCode}: "${tooSlow.failure}"`);
    },
  },
  {
    name: 'with no network a second visit starts from the offline cache and plays',
    async run(browser, site) {
      // A server of its own, stopped before the second visit: no network at all.
      const own = await startServer(site.root);
      const game = new GamePage(await phonePage(browser));
      await game.open(`${own.url}?seed=7`);
      const cached = await game.page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        for (let i = 0; i < 100 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 100));
        return !!navigator.serviceWorker.controller;
      });
      check(cached, 'no service worker controls the page after its first visit');
      await own.close();
      await game.page.setOfflineMode(true);
      await game.open(withScript(own.url, kQuickGameByScript, 11));
      await game.scriptEnded();
      await game.screenshot();
      game.checkConsole();
    },
  },
  {
    name: 'a half-finished upload leaves the page on its old version; the whole new one is offered at rest and taken',
    async run(browser, site) {
      const work = fs.mkdtempSync(path.join(os.tmpdir(), 'twinflip-versions-'));
      const [a, b, live] = ['a', 'b', 'live'].map((name) => path.join(work, name));
      const versionA = makeVersion(site.root, a, 'A');
      const versionB = makeVersion(site.root, b, 'B');
      fs.cpSync(a, live, {recursive: true});
      const at = versionByteOf(live);
      const own = await startServer(live);
      try {
        const game = new GamePage(await phonePage(browser));
        await game.open(`${own.url}?seed=7`);
        await game.waitControlled();
        // B's worker and content.js are up; content.data is still A's.
        for (const file of ['sw.js', 'content.js']) fs.copyFileSync(path.join(b, file), path.join(live, file));
        for (let visit = 1; visit <= 2; ++visit) {
          await game.reload();
          const look = await game.lookForNewVersion();
          check(!look.waiting && look.caches.join() === `twinflip-${versionA}`,
                `visit ${visit} of a half-finished upload: ${look.waiting ? 'a version is waiting' : ''} caches ${look.caches}`);
          const served = await game.servedVersion(at);
          check(served.page === 'A' && served.data === 'A', `visit ${visit} of a half-finished upload was served page ${served.page}, data ${served.data}`);
          await game.screenshot();
        }
        fs.cpSync(b, live, {recursive: true});
        await game.reload();
        const look = await game.lookForNewVersion();
        check(look.waiting, 'the completed upload was not installed');
        // Not offered in a match; offered again on the main menu.
        await game.touch(kQuickButton);
        await game.touch('Canvas/MenuPanel/ModeOptions/PlayButton');
        await game.waitShown('Canvas/GamePanel');
        await new Promise((resolve) => setTimeout(resolve, 1500));
        check(!(await game.updateOffer()), 'the new version is offered in the middle of a match');
        await game.clearBoardByTouch();
        await game.touch('Canvas/EndGamePanel/Card/Buttons/MenuButton');
        await game.touch('Canvas/MenuPanel/ModeOptions/BackButton');
        await game.waitShown(kQuickButton);
        await game.page.waitForFunction(() => !document.getElementById('update').hidden, {timeout: 30000})
          .catch(() => {});
        const offer = await game.updateOffer();
        check(offer && /new version/.test(offer.text) && offer.h >= 48, `on the main menu the offer is ${JSON.stringify(offer)}`);
        await Promise.all([game.page.waitForNavigation(), game.page.touchscreen.tap(offer.x, offer.y)]);
        const message = await waitForGame(game.page);
        check(message === null, `after the update the page shows "${message}"`);
        const served = await game.servedVersion(at);
        check(served.page === 'B' && served.data === 'B', `after the update the page was served page ${served.page}, data ${served.data}`);
        const caches = await game.page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('twinflip-')));
        check(caches.join() === `twinflip-${versionB}`, `after the update the caches are ${caches}`);
        game.checkConsole();
      } finally {
        await own.close();
        fs.rmSync(work, {recursive: true, force: true});
      }
    },
  },
  {
    name: 'a new version is fetched past a stale HTTP cache',
    async run(browser, site) {
      const work = fs.mkdtempSync(path.join(os.tmpdir(), 'twinflip-versions-'));
      const [a, b, live] = ['a', 'b', 'live'].map((name) => path.join(work, name));
      makeVersion(site.root, a, 'A');
      makeVersion(site.root, b, 'B');
      fs.cpSync(a, live, {recursive: true});
      const at = versionByteOf(live);
      // The host tells the browser to keep every file for a year.
      const own = await startServer(live, 0, {cacheSeconds: 365 * 24 * 3600});
      try {
        const game = new GamePage(await phonePage(browser));
        await game.open(`${own.url}?seed=7`);
        await game.waitControlled();
        fs.cpSync(b, live, {recursive: true});
        await game.reload();
        const look = await game.lookForNewVersion();
        check(look.waiting, `the new version is not waiting (caches ${look.caches})`);
        await game.page.waitForFunction(() => !document.getElementById('update').hidden, {timeout: 30000})
          .catch(() => {});
        const offer = await game.updateOffer();
        check(offer, 'the new version is not offered on the main menu');
        await Promise.all([game.page.waitForNavigation(), game.page.touchscreen.tap(offer.x, offer.y)]);
        check((await waitForGame(game.page)) === null, 'the new version does not start');
        const served = await game.servedVersion(at);
        check(served.page === 'B' && served.data === 'B', `the new version was served page ${served.page}, data ${served.data}`);
        game.checkConsole();
      } finally {
        await own.close();
        fs.rmSync(work, {recursive: true, force: true});
      }
    },
  },
  {
    name: 'the page says what is wrong instead of a blank canvas',
    async run(browser, site) {
      // Each: what the browser lacks or refuses, and the page's message for it.
      const faults = [
        {lacks: 'WebGL 2', reason: 'noWebGL', before: () => {
          const original = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
          };
        }},
        {lacks: 'WebAssembly', reason: 'noWasm', before: () => { delete window.WebAssembly; }},
        {lacks: 'the program file', reason: 'download', block: /twinflip\.wasm$/},
        {lacks: 'the content pack', reason: 'download', block: /content\.data$/},
        {lacks: 'a sound game.json', reason: 'stopped', detail: /content has faults/,
         replace: {url: /content\.data$/, body: packWithBlankedFile(site.root, '/content/game.json')}},
      ];
      for (const fault of faults) {
        const page = await phonePage(browser);
        if (fault.before) await page.evaluateOnNewDocument(fault.before);
        if (fault.block) {
          await page.setRequestInterception(true);
          page.on('request', (request) => (fault.block.test(request.url()) ? request.abort() : request.continue()));
        }
        if (fault.replace) {
          await page.setRequestInterception(true);
          page.on('request', (request) => (fault.replace.url.test(request.url())
            ? request.respond({status: 200, contentType: 'application/octet-stream', body: fault.replace.body})
            : request.continue()));
        }
        await page.goto(site.url);
        await page.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 120000})
          .catch(() => {});
        const shown = await page.evaluate(() => {
          const message = document.getElementById('message');
          return message.hidden ? null : {reason: message.dataset.reason, text: message.textContent};
        });
        check(shown && shown.reason === fault.reason && (!fault.detail || fault.detail.test(shown.text)),
              `without ${fault.lacks} the page shows ${shown ? `"${shown.text}"` : 'no message'}`);
        await page.close();
      }
    },
  },
  {
    name: 'where storage is refused the game plays on its defaults and says so once',
    async run(browser, site) {
      const game = new GamePage(await phonePage(browser));
      await game.page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('refused', 'SecurityError'); }});
      });
      await game.open(`${site.url}?seed=13`);
      const notice = await game.page.evaluate(() => {
        const shown = document.getElementById('notice');
        return shown.hidden ? null : shown.dataset.reason;
      });
      check(notice === 'notKept', `the page did not say that progress will not be kept (${notice})`);
      await game.touch(kQuickButton);
      await game.touch('Canvas/MenuPanel/ModeOptions/PlayButton');
      await game.waitShown('Canvas/GamePanel');
      await game.clearBoardByTouch();
      await game.waitShown('Canvas/EndGamePanel', 60);
      game.checkConsole();
    },
  },
  ...storeCases({GamePage, check, phonePage, kLevels, kRepo}),
];

const root = process.argv[2] || path.join(kRepo, 'build/web');
if (!fs.existsSync(path.join(root, 'index.html'))) {
  console.error(`${root} has no page: run tools/build-web first`);
  process.exit(2);
}
const site = await startServer(root);
let passed = 0;
let failed = 0;
const only = process.env.TWINFLIP_WEB_CASE || '';
for (const testCase of cases.filter((c) => c.name.includes(only))) {
  // Each case in a browser of its own, on a fresh profile: no store or cache from another case.
  const browser = await launchPhoneBrowser();
  const started = Date.now();
  try {
    await testCase.run(browser, site);
    ++passed;
    console.log(`ok: ${testCase.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    ++failed;
    console.log(`FAILED: ${testCase.name}\n  ${String(error.message || error).replace(/\n/g, '\n  ')}`);
  } finally {
    await browser.close();
  }
}
await site.close();
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);

// The web page (build/web) in headless Chromium as a phone, with touch only: a quick game to
// its results, settings and story progress kept across a reload, and a start with no network.
// Every case fails on an error in the console, a blank or one-colour canvas, or an unmet
// expectation of its script. Screenshots go to docs/screenshots/web_*.png.
// Usage: node tests/web/browser_test.mjs [build/web]; TWINFLIP_WEB_CASE=words runs the cases
// whose names hold those words.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchPhoneBrowser, phonePage, waitForGame} from './phone.mjs';
import {startServer} from './serve.mjs';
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

  // Plays the match on screen to its end by touch, as a player who remembers every card: each
  // move taps a card, then the card of the same face. The computer's turns are waited out.
  async clearBoardByTouch(seconds = 600) {
    const end = Date.now() + seconds * 1000;
    const until = async (done, what) => {
      for (const stop = Date.now() + 30000; ; await new Promise((resolve) => setTimeout(resolve, 100))) {
        const board = await this.board();
        if (done(board)) return board;
        check(Date.now() < stop && Date.now() < end, `the board did not answer a tap: ${what}`);
      }
    };
    for (;;) {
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

  async scriptEnded(seconds = 900) {
    await this.page.waitForFunction(() => window.twinflipEnded !== undefined, {timeout: seconds * 1000});
    const ended = await this.page.evaluate(() => window.twinflipEnded);
    check(ended.exitCode === 0, `the script failed: ${ended.failure || 'exit ' + ended.exitCode}`);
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
      ];
      for (const fault of faults) {
        const page = await phonePage(browser);
        if (fault.before) await page.evaluateOnNewDocument(fault.before);
        if (fault.block) {
          await page.setRequestInterception(true);
          page.on('request', (request) => (fault.block.test(request.url()) ? request.abort() : request.continue()));
        }
        await page.goto(site.url);
        await page.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 120000})
          .catch(() => {});
        const shown = await page.evaluate(() => {
          const message = document.getElementById('message');
          return message.hidden ? null : {reason: message.dataset.reason, text: message.textContent};
        });
        check(shown && shown.reason === fault.reason,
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
      await game.open(withScript(site.url, kQuickGameByScript, 13));
      const notice = await game.page.evaluate(() => {
        const shown = document.getElementById('notice');
        return shown.hidden ? null : shown.dataset.reason;
      });
      check(notice === 'notKept', `the page did not say that progress will not be kept (${notice})`);
      await game.scriptEnded();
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

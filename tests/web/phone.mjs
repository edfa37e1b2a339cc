// The system's headless Chromium driven as a phone: a small portrait screen at three device
// pixels a point, touch only. Shared by the browser test and the web benchmark.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// $TWINFLIP_CHROMIUM, else the first of Debian's names on the PATH.
export function findChromium() {
  if (process.env.TWINFLIP_CHROMIUM) return process.env.TWINFLIP_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on the PATH: run tools/install-deps --web, or set TWINFLIP_CHROMIUM');
}

// A browser with a profile of its own, removed again by close().
export async function launchPhoneBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'twinflip-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // Long single calls (a wait for the end of a game) on a slow machine: no protocol time limit.
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, defaultViewport: null, protocolTimeout: 0,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: kPhone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  return page;
}

// Resolves once the game drew its first frame, or the page shows a message instead.
export async function waitForGame(page, timeout = 300000) {
  await page.waitForFunction(
    () => window.twinflipFirstFrame !== undefined || !document.getElementById('message').hidden, {timeout});
  return page.evaluate(() => (document.getElementById('message').hidden ? null : document.getElementById('message').textContent));
}

// Figures of the web page (build/web) in headless Chromium as a phone, on this machine:
//   - bytes sent before the main menu shows, raw and gzip-compressed;
//   - navigation start to the first drawn frame, first visit and second (from the offline
//     cache), median of several runs;
//   - frame time on a Hard board (software WebGL), mean and 95th percentile.
// Usage: node bench/web_bench.mjs [runs, default 5]   (after tools/build-web)
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchPhoneBrowser, phonePage, waitForGame} from '../tests/web/phone.mjs';
import {startServer} from '../tests/web/serve.mjs';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const runs = Number(process.argv[2] || 5);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const megabytes = (bytes) => (bytes / 1e6).toFixed(2);

// Also the bytes of what had arrived when the first frame was up, as the page's own timing
// records say: raw (decoded) and as sent (gzip).
async function firstFrameMs(page) {
  const message = await waitForGame(page);
  if (message !== null) throw new Error(`the page shows "${message}"`);
  return page.evaluate(() => {
    const at = window.twinflipFirstFrame;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((entry) => entry.responseEnd <= at);
    const sum = (key) => entries.reduce((total, entry) => total + entry[key], 0);
    return {ms: at, sent: {raw: sum('decodedBodySize'), compressed: sum('encodedBodySize')}};
  });
}

const site = await startServer(path.join(kRepo, 'build/web'));
const first = [];
const second = [];
let bytes = null;
for (let run = 0; run < runs; ++run) {
  const browser = await launchPhoneBrowser();
  const page = await phonePage(browser);
  await page.goto(site.url);
  const visit = await firstFrameMs(page);
  first.push(visit.ms);
  bytes ??= visit.sent;
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
  });
  await page.reload();
  second.push((await firstFrameMs(page)).ms);
  await browser.close();
}

// A Hard custom match (difficulty 3) played by the automatic player: the time between the
// frames the browser paints, as the page's requestAnimationFrame sees it, from the board's
// first frame to the results.
const browser = await launchPhoneBrowser();
const page = await phonePage(browser);
await page.goto(`${site.url}?seed=3&autoplay=3`);
await firstFrameMs(page);
const intervals = await page.evaluate(() => new Promise((resolve) => {
  const shown = (p) => (JSON.parse(Module.ccall('twinflip_inspect', 'string', ['string'], [p])) || {}).shown;
  const times = [];
  const tick = (now) => {
    if (window.twinflipEnded || (times.length > 0 && !shown('Canvas/GamePanel'))) {
      resolve(times.slice(1).map((t, i) => t - times[i]));
      return;
    }
    if (shown('Canvas/GamePanel')) times.push(now);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}));
await browser.close();
await site.close();

console.log(`bytes before the main menu: ${megabytes(bytes.raw)} MB raw, ${megabytes(bytes.compressed)} MB gzip`);
const sorted = [...intervals].sort((a, b) => a - b);
const mean = intervals.reduce((a, b) => a + b, 0) / Math.max(intervals.length, 1);
console.log(`Hard board frame time over ${intervals.length} frames: mean ${mean.toFixed(1)} ms, ` +
            `p95 ${(sorted[Math.floor(0.95 * (sorted.length - 1))] || 0).toFixed(1)} ms`);
console.log(`navigation to first frame, median of ${runs}: first visit ${median(first).toFixed(0)} ms, ` +
            `second visit ${median(second).toFixed(0)} ms`);

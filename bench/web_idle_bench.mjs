// Processor time of the web page (build/web) standing idle on its main menu in headless
// Chromium as a phone: nothing moves and no input comes, so the page should cost next to
// nothing. Measured over a window after the menu settled, median of several runs:
//   - the page's main thread busy time (the protocol's TaskDuration), as a share of the window;
//   - the processor time of every Chromium process (their /proc records), as a share of one core.
// Usage: node bench/web_idle_bench.mjs [runs, default 3] [seconds, default 10]   (after tools/build-web)
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchPhoneBrowser, phonePage, waitForGame} from '../tests/web/phone.mjs';
import {startServer} from '../tests/web/serve.mjs';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const runs = Number(process.argv[2] || 3);
const seconds = Number(process.argv[3] || 10);
const kSettleMs = 3000;  // the menu's entrance and the speech pack's arrival

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const ticksPerSecond = 100;  // USER_HZ on Linux

// Seconds of processor time used so far by the process `root` and all its descendants.
function treeCpuSeconds(root) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // ended meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  const inTree = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at) ?? 0) if (at === root) return true;
    return false;
  };
  let total = 0;
  for (const [pid, used] of ticks) if (inTree(pid)) total += used;
  return total / ticksPerSecond;
}

async function taskSeconds(session) {
  const {metrics} = await session.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
}

const site = await startServer(path.join(kRepo, 'build/web'));
const page = [];
const all = [];
for (let run = 0; run < runs; ++run) {
  const browser = await launchPhoneBrowser();
  const tab = await phonePage(browser);
  const session = await tab.target().createCDPSession();
  await session.send('Performance.enable');
  await tab.goto(site.url);
  const message = await waitForGame(tab);
  if (message !== null) throw new Error(`the page shows "${message}"`);
  await new Promise((resolve) => setTimeout(resolve, kSettleMs));
  const pid = browser.process().pid;
  const task0 = await taskSeconds(session);
  const cpu0 = treeCpuSeconds(pid);
  const wall0 = performance.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const wall = (performance.now() - wall0) / 1000;
  page.push(((await taskSeconds(session)) - task0) / wall);
  all.push((treeCpuSeconds(pid) - cpu0) / wall);
  await browser.close();
}
await site.close();

const percent = (share) => `${(share * 100).toFixed(1)} %`;
console.log(`idle main menu over ${seconds} s, median of ${runs}: page main thread busy ${percent(median(page))}, ` +
            `all Chromium processes ${percent(median(all))} of one core`);
console.log(`runs: page ${page.map(percent).join(', ')}; all ${all.map(percent).join(', ')}`);

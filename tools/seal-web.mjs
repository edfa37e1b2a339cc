// Writes the offline cache's service worker into a built page folder: web/sw.js with every other
// file's SHA-256, which the worker checks each file against when it installs, and a version
// that changes with any file or with the worker itself.
// Usage: node tools/seal-web.mjs FOLDER (tools/build-web runs it; the browser test imports it).
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kTemplate = path.join(path.dirname(fileURLToPath(import.meta.url)), '../web/sw.js');

function sha256(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

// Every file under `folder` but the worker, as paths with forward slashes, sorted.
function filesOf(folder, under = '') {
  const found = [];
  for (const entry of fs.readdirSync(path.join(folder, under), {withFileTypes: true})) {
    const name = under ? `${under}/${entry.name}` : entry.name;
    if (entry.isDirectory()) found.push(...filesOf(folder, name));
    else if (entry.isFile() && name !== 'sw.js') found.push(name);
  }
  return found.sort();
}

export function sealPage(folder) {
  const template = fs.readFileSync(kTemplate, 'utf8');
  const hashes = {};
  for (const name of filesOf(folder)) hashes[name] = sha256(fs.readFileSync(path.join(folder, name)));
  const list = JSON.stringify(hashes, null, 1);
  const version = sha256(template + list).slice(0, 16);
  const worker = template.replace('@VERSION@', version).replace('@FILES@', () => list);
  fs.writeFileSync(path.join(folder, 'sw.js'), worker);
  return version;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (process.argv.length !== 3) {
    console.error('usage: node tools/seal-web.mjs FOLDER');
    process.exit(2);
  }
  sealPage(process.argv[2]);
}

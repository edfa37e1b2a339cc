// A static server for build/web on the loopback address, counting what it sends. Run alone
// (`node tests/web/serve.mjs [folder] [port]`) it serves until stopped and prints its address.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `root`; `sent` counts the bytes of each path as sent (gzip when the browser takes it).
// Files are read at each request, so a rebuilt page is served at once. With `cacheSeconds` the
// browser is told to keep each file that long without asking again, as some hosts do.
export async function startServer(root, port = 0, {cacheSeconds} = {}) {
  const base = path.resolve(root);
  const sent = {raw: 0, compressed: 0, files: []};
  // Addresses up to a megabyte, as browsers send: a test's script rides in one.
  const server = http.createServer({maxHeaderSize: 1 << 20}, (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(base, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      // As static hosts do: the browser asks again each time and gets "not modified" back.
      const modified = fs.statSync(file).mtime.toUTCString();
      if (request.headers['if-modified-since'] === modified) {
        response.writeHead(304).end();
        return;
      }
      const headers = {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': cacheSeconds ? `max-age=${cacheSeconds}` : 'no-cache',
        'Last-Modified': modified,
      };
      let payload = body;
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        payload = zlib.gzipSync(body, {level: 9});
        headers['Content-Encoding'] = 'gzip';
      }
      sent.raw += body.length;
      sent.compressed += payload.length;
      sent.files.push(name);
      response.writeHead(200, headers).end(payload);
    });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  const close = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return {root: base, url: `http://127.0.0.1:${server.address().port}/`, sent, close};
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build/web';
  const served = await startServer(root, Number(process.argv[3] || 8080));
  console.log(`Serving ${root} at ${served.url} (Ctrl-C stops it)`);
}

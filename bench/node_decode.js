'use strict';
// Decodes a file of MAVLink 1.0 frames with node-mavlink, over and over for at least SECONDS,
// and prints its throughput as "key value" lines.
//   node bench/node_decode.js FILE MODE SECONDS
// MODE split:  MavLinkPacketSplitter + MavLinkPacketParser (framing and checksum, as the parser)
// MODE decode: the same, then each packet's fields into its message class (as the decoder)
// The file is fed in 4096-byte chunks, more than a serial read delivers, which spares node-mavlink
// most of its per-chunk cost.
const fs = require('fs');
const path = require('path');
const { Readable } = require('stream');
const mavlink = require(path.join(__dirname, '..', 'tests', 'interop', 'node_modules', 'node-mavlink'));

const { MavLinkPacketSplitter, MavLinkPacketParser, minimal, common, ardupilotmega } = mavlink;
const REGISTRY = { ...minimal.REGISTRY, ...common.REGISTRY, ...ardupilotmega.REGISTRY };
const CHUNK_BYTES = 4096;

function usage() {
  console.error('usage: node node_decode.js FILE split|decode SECONDS');
  process.exit(2);
}

const [file, mode, secondsText] = process.argv.slice(2);
if (!file || (mode !== 'split' && mode !== 'decode') || !(Number(secondsText) > 0)) usage();
const minSeconds = Number(secondsText);
const data = fs.readFileSync(file);
const chunks = [];
for (let i = 0; i < data.length; i += CHUNK_BYTES) chunks.push(data.subarray(i, i + CHUNK_BYTES));

let fieldsSeen = 0;  // keeps the decoded objects observable

function onePass() {
  return new Promise((resolve, reject) => {
    let frames = 0;
    const splitter = new MavLinkPacketSplitter();
    const parser = new MavLinkPacketParser();
    splitter.on('error', reject);
    parser.on('error', reject);
    parser.on('data', packet => {
      frames++;
      if (mode === 'decode') {
        const clazz = REGISTRY[packet.header.msgid];
        if (clazz) fieldsSeen += Object.keys(packet.protocol.data(packet.payload, clazz)).length;
      }
    });
    parser.on('end', () => resolve(frames));
    Readable.from(chunks).pipe(splitter).pipe(parser);
  });
}

async function main() {
  const framesPerPass = await onePass();  // warm-up: lets the JIT compile the hot paths
  let passes = 0;
  const start = process.hrtime.bigint();
  let elapsed = 0;
  while (elapsed < minSeconds) {
    const frames = await onePass();
    if (frames !== framesPerPass) throw new Error(`pass gave ${frames} frames, not ${framesPerPass}`);
    passes++;
    elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  }
  console.log(`mode ${mode}`);
  console.log(`passes ${passes}`);
  console.log(`frames_per_pass ${framesPerPass}`);
  console.log(`bytes_per_second ${(data.length * passes) / elapsed}`);
  console.log(`frames_per_second ${(framesPerPass * passes) / elapsed}`);
  console.log(`fields_seen ${fieldsSeen}`);
}

main().catch(err => {
  console.error(err.message);
  process.exit(1);
});

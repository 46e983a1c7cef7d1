// Decodes a recorded stretch of the simulated controller's output with node-mavlink (MAVLink v1,
// minimal + common + ardupilotmega registries) and compares it, frame by frame and field by
// field, with the records the controller says it built the frames from.
// Usage: node check-sim-output.mjs OUTPUT.bin OUTPUT.json NODE_MODULES_DIR

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { Readable } from 'node:stream';
import { finished } from 'node:stream/promises';

const [binPath, jsonPath, modules] = process.argv.slice(2);
if (!modules) {
  console.error('usage: node check-sim-output.mjs OUTPUT.bin OUTPUT.json NODE_MODULES_DIR');
  process.exit(2);
}

let mavlink;
try {
  mavlink = createRequire(join(resolve(modules), 'check-sim-output.cjs'))('node-mavlink');
} catch (e) {
  console.error(`node-mavlink is not installed in ${modules}: run "npm ci" in tests/interop (${e.message})`);
  process.exit(1);
}
const { MavLinkPacketSplitter, MavLinkPacketParser, minimal, common, ardupilotmega } = mavlink;
const REGISTRY = { ...minimal.REGISTRY, ...common.REGISTRY, ...ardupilotmega.REGISTRY };

const expected = JSON.parse(readFileSync(jsonPath, 'utf8'));
const splitter = new MavLinkPacketSplitter();
const parser = new MavLinkPacketParser();
const packets = [];
parser.on('data', (packet) => packets.push(packet));
Readable.from([readFileSync(binPath)]).pipe(splitter).pipe(parser);
await finished(parser);

const failures = [];
const fail = (text) => { if (failures.length < 50) failures.push(text); };

if (splitter.invalidPackages !== 0) fail(`${splitter.invalidPackages} frames with a bad checksum`);
if (splitter.unknownPackagesCount !== 0) fail(`${splitter.unknownPackagesCount} frames of unknown ids`);
if (packets.length !== expected.length) fail(`decoded ${packets.length} frames, ${expected.length} were sent`);

let fieldsChecked = 0;
const seen = new Set();
for (let i = 0; i < Math.min(packets.length, expected.length); i++) {
  const packet = packets[i];
  const want = expected[i];
  const h = packet.header;
  const where = `frame ${i} (msgid ${want.msgid})`;
  if (packet.buffer[0] !== 0xfe) fail(`${where}: not a MAVLink 1.0 frame (start byte ${packet.buffer[0]})`);
  for (const key of ['msgid', 'seq', 'sysid', 'compid']) {
    if (h[key] !== want[key]) fail(`${where}: header ${key} ${h[key]}, sent ${want[key]}`);
  }
  const clazz = REGISTRY[h.msgid];
  if (!clazz) { fail(`${where}: no definition`); continue; }
  seen.add(clazz.MSG_NAME);
  const v1Fields = clazz.FIELDS.filter((f) => !f.extension);
  const v1Length = v1Fields.reduce((n, f) => n + (f.length === 0 ? f.size : f.size * f.length), 0);
  if (h.payloadLength !== v1Length) fail(`${where}: ${clazz.MSG_NAME} payload ${h.payloadLength} bytes, v1 has ${v1Length}`);
  if (h.payloadLength !== want.len) fail(`${where}: payload ${h.payloadLength} bytes, sent ${want.len}`);
  const data = packet.protocol.data(packet.payload, clazz);
  for (const field of v1Fields) {
    if (!(field.source in want.fields)) { fail(`${where}: ${clazz.MSG_NAME}.${field.source} not described by the sender`); continue; }
    let got = data[field.name];
    if (typeof got === 'bigint') got = Number(got);
    const sentValue = want.fields[field.source];
    if (got !== sentValue) fail(`${where}: ${clazz.MSG_NAME}.${field.source} decoded ${JSON.stringify(got)}, sent ${JSON.stringify(sentValue)}`);
    fieldsChecked++;
  }
  for (const name of Object.keys(want.fields)) {
    if (!v1Fields.some((f) => f.source === name)) fail(`${where}: the sender describes ${name}, which ${clazz.MSG_NAME} does not have`);
  }
}

for (const name of ['HEARTBEAT', 'SYS_STATUS', 'GPS_RAW_INT', 'SCALED_PRESSURE', 'ATTITUDE',
  'RC_CHANNELS_RAW', 'PARAM_VALUE', 'STATUSTEXT', 'COMMAND_ACK']) {
  if (!seen.has(name)) fail(`the recording has no ${name}`);
}

if (failures.length > 0) {
  for (const f of failures) console.error(f);
  console.log(`0 passed, 1 failed: ${failures.length} problems`);
  process.exit(1);
}
console.log(`node-mavlink decoded ${packets.length} frames, ${fieldsChecked} fields equal, all checksums good`);

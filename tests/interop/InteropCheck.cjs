#!/usr/bin/env node
// Checks the MAVLink 1.0 wire format of the bridge and the receive parser against node-mavlink,
// an implementation written independently of ours.
//
//   node InteropCheck.cjs <path of interop_frames>
//
// Sending: every frame that `interop_frames pack` prints is split, checksum-verified and decoded
// by node-mavlink (with the CRC_EXTRA it knows for the message), every header value and field is
// compared with what the packing call was asked to send, and the frame must be byte for byte the
// one that node-mavlink's own field encoders produce for those values.
//
// Receiving: frames are built with node-mavlink's field encoders (cut to the MAVLink 1.0 payload
// length, checksum recomputed with node-mavlink's x25crc and the message's magic number), fed to
// `interop_frames decode`, and the parser's record and the bridge's whole decoded state after
// every frame are compared with a model of the decoding rules kept here.
//
// Prints one line per failed case and a last line "N passed, M failed"; exits 1 on any failure.
'use strict';

const { spawnSync } = require('node:child_process');
const { isUtf8 } = require('node:buffer');

const PINNED_VERSION = '2.3.0';

let mavlink;
try {
  mavlink = require('node-mavlink');
} catch (error) {
  if (error.code !== 'MODULE_NOT_FOUND') throw error;
  console.error('FAIL: node-mavlink is not installed. Run "npm ci" in tests/interop ' +
                '(scripts/install-deps.sh does it); this check cannot pass without it.');
  process.exit(1);
}
const installedVersion = require('node-mavlink/package.json').version;
if (installedVersion !== PINNED_VERSION) {
  console.error(`FAIL: node-mavlink ${installedVersion} is installed, the check is pinned to ` +
                `${PINNED_VERSION}. Run "npm ci" in tests/interop.`);
  process.exit(1);
}

const {
  MavLinkPacketSplitter, MavLinkPacketParser, MavLinkProtocolV1, x25crc, MSG_ID_MAGIC_NUMBER,
  minimal, common, ardupilotmega,
} = mavlink;

const REGISTRY = { ...minimal.REGISTRY, ...common.REGISTRY, ...ardupilotmega.REGISTRY };
const BY_NAME = {};
for (const clazz of Object.values(REGISTRY)) BY_NAME[clazz.MSG_NAME] = clazz;

const F = Math.fround;
const FLOAT_MAX = F(3.4028234663852886e38);
const DENORM_MIN = F(1.401298464324817e-45);

// ---------------------------------------------------------------------------------------------
// Bookkeeping

let passed = 0;
let failed = 0;

class Mismatch extends Error {}

function check(condition, what) {
  if (!condition) throw new Mismatch(what);
}

function same(actual, expected, what) {
  check(Object.is(actual, expected), `${what}: expected ${show(expected)}, got ${show(actual)}`);
}

function sameList(actual, expected, what) {
  check(Array.isArray(actual) && actual.length === expected.length &&
        actual.every((v, i) => Object.is(v, expected[i])),
        `${what}: expected [${expected.map(show)}], got [${(actual || []).map(show)}]`);
}

function show(value) {
  if (typeof value === 'string') return JSON.stringify(value);
  if (Object.is(value, -0)) return '-0';
  return String(value);
}

async function runCase(name, body) {
  try {
    await body();
    passed++;
    return true;
  } catch (error) {
    failed++;
    if (error instanceof Mismatch) console.log(`FAIL ${name}: ${error.message}`);
    else console.log(`FAIL ${name}: ${error.stack}`);
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// node-mavlink helpers

// MAVLink 1.0 payload length: the fields before the MAVLink 2 extensions.
function v1Length(clazz) {
  let end = 0;
  for (const field of clazz.FIELDS) {
    if (field.extension) continue;
    end = Math.max(end, field.offset + field.size * Math.max(field.length, 1));
  }
  return end;
}

function defaultValue(field) {
  if (field.type === 'char[]') return '';
  if (field.type.endsWith('64_t')) return 0n;
  return 0;
}

// Splits and decodes bytes with node-mavlink's stream classes; resolves with the packets and
// the splitter's verdict counters.
function splitWithNodeMavlink(bytes) {
  return new Promise((resolve, reject) => {
    const crcErrors = [];
    const splitter = new MavLinkPacketSplitter({}, { onCrcError: buffer => crcErrors.push(buffer) });
    const parser = new MavLinkPacketParser();
    const packets = [];
    splitter.on('error', reject);
    parser.on('error', reject);
    parser.on('data', packet => packets.push(packet));
    parser.on('end', () => resolve({
      packets,
      crcErrors,
      valid: splitter.validPackages,
      invalid: splitter.invalidPackages,
      unknown: splitter.unknownPackagesCount,
    }));
    splitter.pipe(parser);
    splitter.end(bytes);
  });
}

function decodeData(packet) {
  const clazz = REGISTRY[packet.header.msgid];
  check(clazz !== undefined, `node-mavlink knows no message ${packet.header.msgid}`);
  return { clazz, data: packet.protocol.data(packet.payload, clazz) };
}

// A MAVLink 1.0 frame laid out by hand around a payload, checksummed by node-mavlink.
function layFrame(msgid, payload, header = {}) {
  const { seq = 0, sysid = 1, compid = 1, magic = MSG_ID_MAGIC_NUMBER[msgid] } = header;
  const frame = Buffer.alloc(payload.length + 8);
  frame[0] = 0xFE;
  frame[1] = payload.length;
  frame[2] = seq;
  frame[3] = sysid;
  frame[4] = compid;
  frame[5] = msgid;
  Buffer.from(payload).copy(frame, 6);
  frame.writeUInt16LE(x25crc(frame, 1, 2, magic), frame.length - 2);
  return frame;
}

// A frame from node-mavlink's field encoders. Its v1 serializer also writes the MAVLink 2
// extension fields, so the payload is cut to the MAVLink 1.0 length and the checksum recomputed.
function buildFrame(name, fields, header = {}) {
  const clazz = BY_NAME[name];
  if (!clazz) throw new Error(`node-mavlink has no message ${name}`);
  const message = new clazz();
  for (const field of clazz.FIELDS) message[field.name] = defaultValue(field);
  Object.assign(message, fields);
  const { seq = 0, sysid = 1, compid = 1, magic } = header;
  const full = new MavLinkProtocolV1(sysid, compid).serialize(message, seq);
  const length = v1Length(clazz);
  const extension = full.subarray(6 + length, full.length - 2);
  if (extension.some(b => b !== 0)) throw new Error(`${name}: extension fields would be lost`);
  return layFrame(clazz.MSG_ID, full.subarray(6, 6 + length), {
    seq, sysid, compid, magic: magic === undefined ? clazz.MAGIC_NUMBER : magic,
  });
}

// ---------------------------------------------------------------------------------------------
// The C++ side

function runProgram(exe, mode, input) {
  const result = spawnSync(exe, [mode], { input, maxBuffer: 256 * 1024 * 1024, encoding: 'utf8' });
  if (result.error) throw new Error(`cannot run ${exe} ${mode}: ${result.error.message}`);
  if (result.status !== 0 || result.stderr) {
    throw new Error(`${exe} ${mode} exited with ${result.status ?? result.signal}\n${result.stderr}`);
  }
  return result.stdout;
}

// ---------------------------------------------------------------------------------------------
// Sending: what each packing call of `interop_frames pack` was asked to send, in its order.

function expectedPackedFrames() {
  const list = [];
  const add = (label, name, sysid, compid, fields) => list.push({ label, name, sysid, compid, fields });
  const unchanged = label => list.push({ label, unchanged: true });

  add('SendHeartBeats', 'HEARTBEAT', 1, 1,
      { customMode: 1, type: 1, autopilot: 1, baseMode: 1, systemStatus: 1, mavlinkVersion: 3 });

  const read = (label, component, paramId) => add(label, 'PARAM_REQUEST_READ', 0, component,
      { paramIndex: -1, targetSystem: 1, targetComponent: component, paramId });
  read('RequestParameter:1:FRAME', 1, 'FRAME');
  read('RequestParameter:1:SERIAL2_PROTOCOL', 1, 'SERIAL2_PROTOCOL');
  read('RequestParameter:1:SERIAL2_PROTOCOL_AND_MORE', 1, 'SERIAL2_PROTOCOL');
  read('RequestParameter:0:empty', 0, '');
  read('RequestParameter:255:RC1_MIN', 255, 'RC1_MIN');

  const set = (label, paramId, paramValue, paramType, component = 1) => add(label, 'PARAM_SET', 0,
      component, { paramValue: F(paramValue), targetSystem: 1, targetComponent: component, paramId, paramType });
  const INT32 = 6, REAL32 = 9, INT8 = 2, UINT32 = 5;
  set('SetParameter:i4:1500', 'RTL_ALT', 1500, INT32);
  set('SetParameter:i4:-20', 'RTL_ALT', -20, INT32);
  set('SetParameter:i4:min', 'RTL_ALT', -2147483648, INT32);
  set('SetParameter:i4:max', 'RTL_ALT', 2147483648, INT32);
  set('SetParameter:i4:16777217', 'RTL_ALT', 16777216, INT32);
  set('SetParameter:r4:2.5', 'BATT_VOLT_MULT', 2.5, REAL32);
  set('SetParameter:r4:-0', 'BATT_VOLT_MULT', -0, REAL32);
  set('SetParameter:r4:1e30', 'BATT_VOLT_MULT', 1e30, REAL32);
  set('SetParameter:r4:-denorm', 'BATT_VOLT_MULT', -DENORM_MIN, REAL32);
  set('SetParameter:r4:inf', 'BATT_VOLT_MULT', Infinity, REAL32);
  set('SetParameter:r4:-max', 'BATT_VOLT_MULT', -FLOAT_MAX, REAL32);
  set('SetParameter:i1:-128', 'SHAPE', -128, INT8);
  set('SetParameter:i1:127', 'SHAPE', 127, INT8);
  set('SetParameter:i1:-1', 'SHAPE', -1, INT8);
  set('SetParameter:ui4:4294967295', 'FWVERSION', 4294967296, UINT32);
  set('SetParameter:ui4:2147483648', 'FWVERSION', 2147483648, UINT32);
  set('SetParameter:ui4:0', 'FWVERSION', 0, UINT32);
  unchanged('SetParameter:bool:rejected');
  unchanged('SetParameter:empty:rejected');
  set('SetParameter:i4:16chars', 'SERIAL2_PROTOCOL', 2, INT32);
  set('SetParameter:i4:longname', 'FS_BATT_VOLTAGE_', 3, INT32, 7);

  for (const index of [0, 999, 32767, -1]) {
    add(`RequestParameterByIndex:1:${index}`, 'PARAM_REQUEST_READ', 0, 1,
        { paramIndex: index, targetSystem: 1, targetComponent: 1, paramId: '' });
  }
  add('RequestParameterList:1', 'PARAM_REQUEST_LIST', 0, 1, { targetSystem: 1, targetComponent: 1 });
  add('RequestParameterList:0', 'PARAM_REQUEST_LIST', 0, 0, { targetSystem: 1, targetComponent: 0 });
  const UINT8 = 1, UINT16 = 3, INT16 = 4;
  set('SetParameterOfType:uint8:255', 'SERVO1_REV', 255, UINT8);
  set('SetParameterOfType:int8:-5', 'FRAME', -5, INT8);
  set('SetParameterOfType:uint16:65535', 'SERVO2_FUNC', 65535, UINT16);
  set('SetParameterOfType:int16:1100', 'RC1_MIN', 1100, INT16);
  set('SetParameterOfType:int32:-2500', 'RTL_ALT', -2500, INT32);
  set('SetParameterOfType:real32:0.004', 'RATE_RLL_D', 0.004, REAL32);
  set('SetParameterOfType:int16:16chars', 'SERIAL2_PROTOCOL', 2, INT16);

  const stream = (label, reqStreamId, reqMessageRate, startStop) => add(label, 'REQUEST_DATA_STREAM',
      1, 1, { reqMessageRate, targetSystem: 1, targetComponent: 0, reqStreamId, startStop });
  stream('EnableRawSensorDataTransmission:5', 1, 5, 1);
  stream('EnableExtendedSystemStatusTransmission:1', 2, 1, 1);
  stream('EnableRCChannelDataTransmission:10', 3, 10, 1);
  stream('EnableRCChannelDataTransmission:0', 3, 0, 0);
  stream('EnableRawControllerDataTransmission:65535', 4, 65535, 1);
  stream('EnablePositionTransmission:5', 6, 5, 1);
  stream('EnablePositionTransmission:65540', 6, 4, 1);
  stream('EnableExtra1Transmission:5', 10, 5, 1);
  stream('EnableExtra1Transmission:-3', 10, 65533, 0);
  stream('EnableExtra2Transmission:5', 11, 5, 1);
  stream('EnableExtra3Transmission:5', 12, 5, 1);
  stream('EnableExtra3Transmission:0', 12, 0, 0);
  stream('EnableAllDataTransmission:0', 0, 0, 0);
  stream('EnableAllDataTransmission:1', 0, 0, 1);
  stream('EnableAllDataTransmission:-7', 0, 0, 1);

  const command = (label, commandId, confirmation, params, component) => {
    const fields = { command: commandId, targetSystem: 1, targetComponent: component, confirmation };
    params.forEach((value, i) => { fields[`_param${i + 1}`] = F(value); });
    add(label, 'COMMAND_LONG', 255, 0, fields);
  };
  command('ExecuteCommand:241:plain', 241, 0, [1.5, -2, 3, 4, 5, 6, 7], 1);
  command('ExecuteCommand:0x1FFFF:extremes', 0xFFFF, 0xFF,
          [-0, 1e30, -Infinity, Infinity, DENORM_MIN, FLOAT_MAX, -FLOAT_MAX], 255);
  command('DoPreCalibration:1', 241, 0, [0, 0, 0, 0, 1, 0, 0], 1);
  command('DoPreCalibration:2', 241, 0, [0, 0, 0, 0, 0, 2, 0], 1);
  command('DoPreCalibration:3', 241, 0, [0, 1, 0, 0, 0, 0, 0], 1);
  command('DoPreCalibration:7', 241, 0, [0, 0, 0, 0, 0, 0, 0], 1);
  command('DoPreCalibration:0', 241, 0, [0, 0, 0, 0, 0, 0, 0], 1);

  const ack = (label, commandId, result) => add(label, 'COMMAND_ACK', 1, 1, { command: commandId, result });
  ack('AckfromExecuteCommand:1:true', 1, 1);
  ack('AckfromExecuteCommand:6:false', 6, 0);
  ack('AckfromExecuteCommand:70000:true', 70000 & 0xFFFF, 1);

  for (let i = 0; i < 300; i++) {
    if (i % 2 === 0) ack(`Wrap:${i}`, i, i % 3 === 0 ? 1 : 0);
    else read(`Wrap:${i}`, 1, `WRAP_${i}`);
  }
  return list;
}

async function checkPackedFrame(expected, frame, seq) {
  const clazz = BY_NAME[expected.name];
  const length = v1Length(clazz);

  // The envelope, read by hand: node-mavlink's splitter relies on LEN for the frame's extent.
  same(frame.length, length + 8, 'frame length');
  same(frame[0], 0xFE, 'STX');
  same(frame[1], length, `LEN (MAVLink 1.0 length of ${expected.name})`);

  const split = await splitWithNodeMavlink(frame);
  same(split.invalid, 0, 'frames node-mavlink rejected for their checksum');
  same(split.unknown, 0, 'frames of a message node-mavlink does not know');
  same(split.valid, 1, 'frames node-mavlink accepted');
  same(split.packets.length, 1, 'packets node-mavlink decoded');
  const packet = split.packets[0];
  same(packet.protocol.name, 'MAV_V1', 'protocol');
  same(packet.header.payloadLength, length, 'header payloadLength');
  same(packet.header.seq, seq, 'header seq');
  same(packet.header.sysid, expected.sysid, 'header sysid');
  same(packet.header.compid, expected.compid, 'header compid');
  same(packet.header.msgid, clazz.MSG_ID, 'header msgid');
  same(packet.crc, x25crc(frame, 1, 2, clazz.MAGIC_NUMBER), 'checksum with the message magic number');

  const { data } = decodeData(packet);
  for (const field of clazz.FIELDS) {
    const want = field.name in expected.fields ? expected.fields[field.name] : defaultValue(field);
    same(data[field.name], want, `field ${field.source}`);
  }
  for (const name of Object.keys(expected.fields)) {
    check(clazz.FIELDS.some(field => field.name === name), `test expects unknown field ${name}`);
  }

  // And all of it byte for byte as node-mavlink encodes the same values, zero padding included.
  const reference = buildFrame(expected.name, expected.fields,
                               { seq, sysid: expected.sysid, compid: expected.compid });
  same(frame.toString('hex'), reference.toString('hex'), 'frame bytes against node-mavlink\'s encoding');
}

async function checkSending(exe) {
  const expectedList = expectedPackedFrames();
  const lines = runProgram(exe, 'pack').split('\n').filter(line => line.length > 0);
  const frames = [];

  await runCase('pack: one line per packing call', async () => {
    same(lines.length, expectedList.length, 'lines printed');
  });

  let seq = 0;
  let previous = null;
  for (let i = 0; i < expectedList.length && i < lines.length; i++) {
    const expected = expectedList[i];
    const [label, hex, ...rest] = lines[i].split(' ');
    const frame = Buffer.from(hex || '', 'hex');
    await runCase(`pack #${i} ${expected.label}`, async () => {
      same(label, expected.label, 'operation label');
      check(rest.length === 0 && /^([0-9a-f]{2})+$/.test(hex || ''), `line is not "label hex": ${lines[i]}`);
      if (expected.unchanged) {
        // Nothing was packed: the buffer still holds the previous frame and SEQ did not move.
        same(hex, previous, 'buffer after a call that packs nothing');
        return;
      }
      await checkPackedFrame(expected, frame, seq);
    });
    if (!expected.unchanged) {
      frames.push(frame);
      seq = (seq + 1) & 255;
    }
    previous = hex;
  }

  await runCase('pack: the sequence counter wrapped past 255', async () => {
    check(frames.length > 256, `only ${frames.length} frames packed`);
  });

  // All frames as one stream, as a ground station would read them from the port.
  await runCase('pack: node-mavlink splits the whole stream into good frames in order', async () => {
    const split = await splitWithNodeMavlink(Buffer.concat(frames));
    same(split.invalid, 0, 'frames rejected for their checksum');
    same(split.unknown, 0, 'frames of unknown messages');
    same(split.packets.length, frames.length, 'packets');
    split.packets.forEach((packet, i) => same(packet.header.seq, i & 255, `seq of frame ${i}`));
  });
  return frames;
}

// ---------------------------------------------------------------------------------------------
// Receiving: the decoding rules, applied to what node-mavlink decodes from the frames it built.

const NAMED_PARAMETERS = {
  FRAME: 2, SHAPE: 3, KAVOVERSION: 4, RC_TYPE: 5, RATE_RLL_D: 6, RATE_PIT_D: 7, RATE_YAW_P: 8,
  BATT_VOLT_MULT: 9, FS_BATT_ENABLE: 10, FS_BATT_WARNING: 11, FS_BATT_VOLTAGE: 12, RTL_ALT: 13,
  MOT_SPIN_ARMED: 16, FWVERSION: 20,
};
const VT_EMPTY = 0;
const VT_R4 = 4;

function initialState() {
  return {
    kind: -1, batteryVoltage: 0, roll: 0, pitch: 0, yaw: 0, rollSpeed: 0, pitchSpeed: 0,
    yawSpeed: 0, rcRaw: [0, 0, 0, 0, 0, 0, 0, 0], paramName: [], paramValueType: VT_EMPTY,
    paramValue: 0, statusText: [], statusSeverity: 0, pressAbs: 0, pressDiff: 0, temperature: 0,
    gpsFixType: 0, gpsLat: 0, gpsLon: 0, gpsAlt: 0, gpsVel: 0, gpsEpv: 0, gpsSatellites: 0,
  };
}

// 8-bit text to characters: each valid UTF-8 sequence (as node's UTF-8 validation judges it) is
// one character; any other byte stands for the Latin-1 character of its value.
function decodeControllerText(bytes) {
  const characters = [];
  const utf8 = new TextDecoder('utf-8', { fatal: true });
  for (let i = 0; i < bytes.length;) {
    const lead = bytes[i];
    const length = lead < 0x80 ? 1 : lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                 : lead >= 0xF0 && lead < 0xF8 ? 4 : 0;
    const sequence = bytes.subarray(i, i + length);
    if (length > 0 && sequence.length === length && isUtf8(sequence)) {
      characters.push(utf8.decode(sequence).codePointAt(0));
      i += length;
    } else {
      characters.push(lead);
      i += 1;
    }
  }
  return characters;
}

const codes = text => Array.from(text, c => c.charCodeAt(0));

function applyMessage(state, msgid, d) {
  const RADIANS_TO_DEGREES = 57.3;
  state.kind = -1;
  switch (REGISTRY[msgid] && REGISTRY[msgid].MSG_NAME) {
    case 'SYS_STATUS':
      state.batteryVoltage = F(d.voltageBattery / 1000);
      state.kind = 0;
      break;
    case 'ATTITUDE':
      state.roll = d.roll * RADIANS_TO_DEGREES;
      state.pitch = d.pitch * RADIANS_TO_DEGREES;
      state.yaw = d.yaw * RADIANS_TO_DEGREES;
      state.rollSpeed = d.rollspeed * RADIANS_TO_DEGREES;
      state.pitchSpeed = d.pitchspeed * RADIANS_TO_DEGREES;
      state.yawSpeed = d.yawspeed * RADIANS_TO_DEGREES;
      state.kind = 1;
      break;
    case 'RC_CHANNELS_RAW':
      state.rcRaw = [1, 2, 3, 4, 5, 6, 7, 8].map(n => d[`chan${n}Raw`]);
      state.kind = 14;
      break;
    case 'PARAM_VALUE': {
      // node-mavlink reads param_id up to its first NUL, at most 16 bytes, one character a byte.
      const name = d.paramId;
      state.paramName = codes(name);
      state.paramValueType = VT_R4;
      state.paramValue = d.paramValue;
      if (Object.hasOwn(NAMED_PARAMETERS, name)) state.kind = NAMED_PARAMETERS[name];
      if (name.includes('SERIAL2_PROTOCOL')) state.kind = 17;
      break;
    }
    case 'STATUSTEXT':
      state.statusText = decodeControllerText(Buffer.from(d.text, 'latin1'));
      state.statusSeverity = d.severity;
      state.kind = 15;
      break;
    case 'SCALED_PRESSURE':
      state.pressAbs = d.pressAbs;
      state.pressDiff = d.pressDiff;
      state.temperature = d.temperature;
      state.kind = 18;
      break;
    case 'GPS_RAW_INT':
      state.gpsLat = F(d.lat);
      state.gpsLon = F(d.lon);
      state.gpsAlt = F(d.alt);
      state.gpsEpv = F(d.epv);
      state.gpsVel = F(d.vel);
      state.gpsFixType = d.fixType;
      state.gpsSatellites = d.satellitesVisible;
      state.kind = 19;
      break;
    default:
      break;  // not decoded: every field keeps its value
  }
}

const FLOAT_FIELDS = ['batteryVoltage', 'paramValue', 'pressAbs', 'pressDiff', 'gpsLat', 'gpsLon',
                      'gpsAlt', 'gpsVel', 'gpsEpv'];
const DOUBLE_FIELDS = ['roll', 'pitch', 'yaw', 'rollSpeed', 'pitchSpeed', 'yawSpeed'];
const INT_FIELDS = ['kind', 'paramValueType', 'statusSeverity', 'temperature', 'gpsFixType',
                    'gpsSatellites'];
const LIST_FIELDS = ['rcRaw', 'paramName', 'statusText'];

function fromBits(hex, what) {
  check(typeof hex === 'string' && (hex.length === 8 || hex.length === 16), `${what} is not a bit pattern`);
  const bytes = Buffer.from(hex, 'hex');
  return hex.length === 8 ? bytes.readFloatBE(0) : bytes.readDoubleBE(0);
}

// After a mismatch the model takes over the program's state, so that one fault is reported
// once and not again by every later frame.
function adoptState(state, actual) {
  try {
    for (const key of [...FLOAT_FIELDS, ...DOUBLE_FIELDS]) state[key] = fromBits(actual[key], key);
    for (const key of INT_FIELDS) state[key] = actual[key];
    for (const key of LIST_FIELDS) state[key] = [...actual[key]];
  } catch (error) {
    // An unreadable line leaves the model as it was; that line has been reported already.
  }
}

function compareState(actual, expected, where) {
  for (const key of FLOAT_FIELDS) {
    check(actual[key] !== undefined && actual[key].length === 8, `${where}${key}: not a float bit pattern`);
    same(fromBits(actual[key], key), expected[key], `${where}${key}`);
  }
  for (const key of DOUBLE_FIELDS) {
    check(actual[key] !== undefined && actual[key].length === 16, `${where}${key}: not a double bit pattern`);
    same(fromBits(actual[key], key), expected[key], `${where}${key}`);
  }
  for (const key of INT_FIELDS) same(actual[key], expected[key], `${where}${key}`);
  for (const key of LIST_FIELDS) sameList(actual[key], expected[key], `${where}${key}`);
}

// One input line for the decoder: its bytes, the frames it must deliver, and the checksum
// failures it must count.
function line(label, bytes, delivered, errors = 0) {
  return { label, bytes: Buffer.from(bytes), delivered, errors };
}

const good = (label, frame) => line(label, frame, [frame]);

function textBytes(...parts) {
  return Buffer.concat(parts.map(part => Buffer.from(part, typeof part === 'string' ? 'utf8' : undefined)));
}

// node-mavlink's char[] encoder writes one byte per character code: raw bytes go in as Latin-1.
const raw = bytes => Buffer.from(bytes).toString('latin1');

function decodeCases(packedFrames) {
  const cases = [];
  let seq = 0;
  const next = () => { seq = (seq + 1) & 255; return seq; };
  const build = (name, fields, header = {}) => buildFrame(name, fields, { seq: next(), ...header });

  // SYS_STATUS: neighbours of voltage_battery hold distinct values, so a read one field off shows.
  const sysStatus = (voltageBattery, header) => build('SYS_STATUS', {
    onboardControlSensorsPresent: 0xFFFFFFFF, onboardControlSensorsEnabled: 0x12345678,
    onboardControlSensorsHealth: 0x9ABCDEF0, load: 0xFFFF, voltageBattery, currentBattery: -1,
    dropRateComm: 0x1234, errorsComm: 0x4321, errorsCount1: 1, errorsCount2: 2, errorsCount3: 3,
    errorsCount4: 4, batteryRemaining: -1,
  }, header);
  cases.push(good('SYS_STATUS 500 mV', sysStatus(500, { sysid: 1, compid: 1 })));
  cases.push(good('SYS_STATUS 65535 mV from system 255', sysStatus(65535, { sysid: 255, compid: 255 })));
  cases.push(good('SYS_STATUS 0 mV from system 0', sysStatus(0, { sysid: 0, compid: 0 })));
  cases.push(good('SYS_STATUS 12345 mV', sysStatus(12345)));

  const attitude = values => build('ATTITUDE', { timeBootMs: 0xFFFFFFFF, ...values });
  cases.push(good('ATTITUDE 1 rad, -0, NaN, +-Inf, 1e30', attitude({
    roll: 1, pitch: -0, yaw: NaN, rollspeed: Infinity, pitchspeed: -Infinity, yawspeed: F(1e30) })));
  cases.push(good('ATTITUDE float extremes', attitude({
    roll: -FLOAT_MAX, pitch: DENORM_MIN, yaw: F(3.14159), rollspeed: F(-0.5), pitchspeed: FLOAT_MAX,
    yawspeed: F(1e-30) })));

  cases.push(good('RC_CHANNELS_RAW limits', build('RC_CHANNELS_RAW', {
    timeBootMs: 0xFFFFFFFF, chan1Raw: 0, chan2Raw: 65535, chan3Raw: 1000, chan4Raw: 1500,
    chan5Raw: 2000, chan6Raw: 1, chan7Raw: 32768, chan8Raw: 65534, port: 255, rssi: 255 })));
  cases.push(good('RC_CHANNELS_RAW typical', build('RC_CHANNELS_RAW', {
    chan1Raw: 1101, chan2Raw: 1202, chan3Raw: 1303, chan4Raw: 1404, chan5Raw: 1505, chan6Raw: 1606,
    chan7Raw: 1707, chan8Raw: 1808, port: 0, rssi: 100 })));

  const paramValue = (paramId, value, paramType = 9) => build('PARAM_VALUE', {
    paramValue: F(value), paramCount: 65535, paramIndex: 65535, paramId, paramType });
  for (const name of Object.keys(NAMED_PARAMETERS)) {
    cases.push(good(`PARAM_VALUE ${name}`, paramValue(name, 3, 6)));
  }
  cases.push(good('PARAM_VALUE SERIAL2_PROTOCOL, 16 characters without NUL',
                  paramValue('SERIAL2_PROTOCOL', 2, 6)));
  cases.push(good('PARAM_VALUE unnamed parameter RC1_MIN', paramValue('RC1_MIN', 1100)));
  cases.push(good('PARAM_VALUE type, index and count of a large table', build('PARAM_VALUE', {
    paramValue: 1100, paramCount: 1045, paramIndex: 1044, paramId: 'SERVO100_MIN', paramType: 4 })));
  cases.push(good('PARAM_VALUE names compare case-sensitively', paramValue('frame', 1)));
  cases.push(good('PARAM_VALUE 16-character name that is not known', paramValue('FS_BATT_VOLTAGEX', 1)));
  cases.push(good('PARAM_VALUE bytes after the NUL are ignored', paramValue('FRAME\u0000RTL_ALT', 4)));
  cases.push(good('PARAM_VALUE empty name', paramValue('', 5)));
  cases.push(good('PARAM_VALUE name bytes widen one by one', paramValue(raw([0xC3, 0xA9, 0x54, 0xFF]), 6)));
  for (const [label, value] of [['NaN', NaN], ['-0', -0], ['Inf', Infinity], ['-Inf', -Infinity],
                                ['1e30', 1e30], ['4294967295', 4294967295], ['-denorm', -DENORM_MIN]]) {
    cases.push(good(`PARAM_VALUE value ${label}`, paramValue('RTL_ALT', value)));
  }

  const statusText = (severity, bytes) => build('STATUSTEXT', { severity, text: raw(bytes) });
  const ascii50 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx';
  cases.push(good('STATUSTEXT 50 bytes without NUL', statusText(255, textBytes(ascii50))));
  cases.push(good('STATUSTEXT short ASCII', statusText(2, textBytes('PreArm: RC not calibrated'))));
  cases.push(good('STATUSTEXT UTF-8 Chinese', statusText(6, textBytes('加速度计校准完成'))));
  cases.push(good('STATUSTEXT UTF-8 filling all 50 bytes',
                  statusText(6, textBytes('请放平飞控', 'x'.repeat(35)))));
  cases.push(good('STATUSTEXT Latin-1 bytes', statusText(4, textBytes('Caf', [0xE9], ' ', [0xFC, 0xDF, 0xB0]))));
  cases.push(good('STATUSTEXT mixed, invalid and 4-byte sequences', statusText(1, textBytes(
    'é', [0xE9], '😀', [0xC0, 0xAF], [0xED, 0xA0, 0x80], [0xF5, 0x80, 0x80, 0x80], [0x80, 0xFF],
    [0xF0, 0x9F, 0x98], 'z'))));
  cases.push(good('STATUSTEXT UTF-8 lead byte cut by the field end',
                  statusText(3, textBytes(ascii50.slice(0, 49), [0xE5]))));
  cases.push(good('STATUSTEXT UTF-8 sequence cut by the field end',
                  statusText(3, textBytes(ascii50.slice(0, 48), [0xE5, 0x8A]))));
  cases.push(good('STATUSTEXT UTF-8 sequence ending at the field end',
                  statusText(3, textBytes(ascii50.slice(0, 47), [0xE5, 0x8A, 0xA0]))));
  cases.push(good('STATUSTEXT stops at the first NUL', statusText(0, textBytes('abc', [0], 'def'))));
  cases.push(good('STATUSTEXT empty', statusText(0, [])));

  const pressure = (pressAbs, pressDiff, temperature) => build('SCALED_PRESSURE', {
    timeBootMs: 0xFFFFFFFF, pressAbs: F(pressAbs), pressDiff: F(pressDiff), temperature });
  cases.push(good('SCALED_PRESSURE -150', pressure(1013.25, -0.5, -150)));
  cases.push(good('SCALED_PRESSURE int16 minimum, NaN, Inf', pressure(NaN, Infinity, -32768)));
  cases.push(good('SCALED_PRESSURE int16 maximum, -0, 1e30', pressure(-0, 1e30, 32767)));

  cases.push(good('GPS_RAW_INT limits', build('GPS_RAW_INT', {
    timeUsec: 0xFFFFFFFFFFFFFFFFn, lat: -2147483648, lon: 2147483647, alt: -1, eph: 0x1111,
    epv: 65535, vel: 65535, cog: 0x2222, fixType: 255, satellitesVisible: 255 })));
  cases.push(good('GPS_RAW_INT rounding to float', build('GPS_RAW_INT', {
    timeUsec: 1234567890123n, lat: 123456789, lon: -987654321, alt: 2147483647, eph: 99, epv: 0,
    vel: 1, cog: 35999, fixType: 3, satellitesVisible: 12 })));

  // Frames the bridge does not decode leave every field as it was.
  cases.push(good('HEARTBEAT changes nothing', build('HEARTBEAT', {
    customMode: 0xFFFFFFFF, type: 2, autopilot: 3, baseMode: 0x81, systemStatus: 4, mavlinkVersion: 3 })));
  cases.push(good('LEN 0 frame', layFrame(21, [], { seq: next() })));
  const counting = Array.from({ length: 255 }, (_, i) => i);
  cases.push(good('LEN 255 frame, start bytes inside',
                  layFrame(150, counting, { seq: next(), sysid: 0xFE, compid: 0xFE })));
  cases.push(good('LEN 255 frame of start bytes',
                  layFrame(150, new Array(255).fill(0xFE), { seq: 0xFE })));
  cases.push(good('LEN 254 (a start byte as length)',
                  layFrame(151, new Array(254).fill(0xFE), { seq: next() })));

  // Resynchronisation and framing.
  const attitudeFrame = attitude({
    roll: 0.25, pitch: 0.5, yaw: -1, rollspeed: 2, pitchspeed: -3, yawspeed: 4 });
  const noise = Buffer.from([0x00, 0x11, 0x55, 0xFF, 0x7E]);
  cases.push(line('noise before a frame', Buffer.concat([noise, attitudeFrame]),
                  [attitudeFrame]));
  const rcFrame = build('RC_CHANNELS_RAW', { chan1Raw: 1, chan2Raw: 2, chan3Raw: 3, chan4Raw: 4,
                                             chan5Raw: 5, chan6Raw: 6, chan7Raw: 7, chan8Raw: 8 });
  const rtlFrame = paramValue('RTL_ALT', 1500, 6);
  cases.push(line('two frames back to back', Buffer.concat([rcFrame, rtlFrame]), [rcFrame, rtlFrame]));

  // A refused checksum byte that happens to be 0xFE would open a frame that runs into the next
  // line; the corruptions below keep clear of it.
  const badCkB = Buffer.from(paramValue('FRAME', 9));
  badCkB[badCkB.length - 1] ^= badCkB[badCkB.length - 1] === 0xFF ? 0x02 : 0x01;
  const afterBad = sysStatus(4200);
  cases.push(line('wrong CK_B drops the frame, the next one counts', Buffer.concat([badCkB, afterBad]),
                  [afterBad], 1));

  // A wrong CK_A that is 0xFE opens the next frame at once.
  let cut;
  do cut = attitude({ roll: 1, pitch: 2, yaw: 3, rollspeed: 4, pitchspeed: 5, yawspeed: 6 });
  while (cut[cut.length - 2] === 0xFE);
  const empty = layFrame(21, [], { seq: next(), sysid: 7, compid: 9 });
  cases.push(line('wrong CK_A equal to 0xFE starts the next frame',
                  Buffer.concat([cut.subarray(0, cut.length - 2), empty]), [empty], 1));

  // Checksums with another CRC_EXTRA than the message's are refused.
  for (const name of ['SYS_STATUS', 'ATTITUDE', 'RC_CHANNELS_RAW', 'PARAM_VALUE', 'STATUSTEXT',
                      'SCALED_PRESSURE', 'GPS_RAW_INT']) {
    const magic = BY_NAME[name].MAGIC_NUMBER;
    const header = { seq: next() };
    let frame;
    for (let flip = 1; ; flip++) {
      frame = buildFrame(name, {}, { ...header, magic: magic ^ flip });
      if (frame[frame.length - 2] !== 0xFE && frame[frame.length - 1] !== 0xFE) break;
    }
    cases.push(line(`${name} with a wrong CRC_EXTRA is refused`, frame, [], 1));
  }

  // node-mavlink's own v1 serializer also writes the MAVLink 2 extension fields, so its frames are
  // longer than MAVLink 1.0's (GPS_RAW_INT with LEN 52). They are good frames all the same, and
  // the fields behind the 1.0 payload are ignored.
  const uncut = (name, fields) => {
    const clazz = BY_NAME[name];
    const message = new clazz();
    for (const field of clazz.FIELDS) message[field.name] = defaultValue(field);
    Object.assign(message, fields);
    const frame = new MavLinkProtocolV1(3, 4).serialize(message, next());
    if (frame[1] !== clazz.PAYLOAD_LENGTH || frame[1] <= v1Length(clazz)) {
      throw new Error(`${name}: node-mavlink wrote LEN ${frame[1]}`);
    }
    return frame;
  };
  cases.push(good('GPS_RAW_INT with extension fields', uncut('GPS_RAW_INT', {
    lat: 515000000, lon: -1270000, alt: 35000, epv: 150, vel: 320, fixType: 3, satellitesVisible: 9,
    altEllipsoid: -7, hAcc: 0xFFFFFFFF, vAcc: 1, velAcc: 2, hdgAcc: 3, yaw: 36000 })));
  cases.push(good('SYS_STATUS with extension fields', uncut('SYS_STATUS', {
    voltageBattery: 11100, onboardControlSensorsPresentExtended: 0xFFFFFFFF,
    onboardControlSensorsEnabledExtended: 1, onboardControlSensorsHealthExtended: 2 })));
  cases.push(good('SCALED_PRESSURE with extension fields', uncut('SCALED_PRESSURE', {
    pressAbs: F(990.5), pressDiff: F(0.25), temperature: 2150, temperaturePressDiff: -1 })));
  cases.push(good('STATUSTEXT with extension fields', uncut('STATUSTEXT', {
    severity: 6, text: 'chunked text', id: 0xFFFF, chunkSeq: 255 })));

  // Frames shorter than their message: the missing fields read as zero, as node-mavlink decodes
  // them, and never as bytes left over from an earlier frame. Each short frame follows a full one
  // of the same message.
  const cutTo = (length, frame) => layFrame(frame[5], frame.subarray(6, 6 + length), {
    seq: frame[2], sysid: frame[3], compid: frame[4] });
  cases.push(good('full PARAM_VALUE RTL_ALT', paramValue('RTL_ALT', 1500, 6)));
  cases.push(good('PARAM_VALUE cut after param_value (LEN 8)', cutTo(8, paramValue('FRAME', 7, 6))));
  cases.push(good('PARAM_VALUE cut inside param_id (LEN 11)', cutTo(11, paramValue('RTL_ALT', 9, 6))));
  cases.push(good('full SYS_STATUS', sysStatus(12345)));
  cases.push(good('SYS_STATUS cut before voltage_battery (LEN 14)', cutTo(14, sysStatus(11111))));
  cases.push(good('full GPS_RAW_INT', build('GPS_RAW_INT', {
    lat: 11, lon: 22, alt: 33, eph: 44, epv: 55, vel: 66, cog: 77, fixType: 3, satellitesVisible: 7 })));
  cases.push(good('GPS_RAW_INT cut after alt (LEN 20)', cutTo(20, build('GPS_RAW_INT', {
    lat: 1, lon: 2, alt: 3, eph: 4, epv: 5, vel: 6, cog: 7, fixType: 2, satellitesVisible: 4 }))));
  cases.push(good('full STATUSTEXT', statusText(5, textBytes(ascii50))));
  cases.push(good('STATUSTEXT cut to 10 characters (LEN 11)', cutTo(11, statusText(4, textBytes(ascii50)))));
  cases.push(good('full ATTITUDE', attitudeFrame));
  cases.push(good('ATTITUDE with LEN 0', layFrame(30, [], { seq: next() })));

  // What the bridge sends is accepted by its own parser (node-mavlink vouched for these frames
  // above) and decoded as nothing.
  cases.push(line('the packed frames', Buffer.concat(packedFrames), packedFrames));
  return cases;
}

async function checkReceiving(exe, packedFrames) {
  const cases = decodeCases(packedFrames);

  // Each line's frames must be good frames to node-mavlink too, and the refused ones bad.
  for (const c of cases) {
    await runCase(`build: ${c.label}`, async () => {
      const split = await splitWithNodeMavlink(c.bytes);
      same(split.packets.length, c.delivered.length, 'frames node-mavlink accepted');
      c.decoded = split.packets.map(packet => ({ packet, ...decodeData(packet) }));
      c.decoded.forEach((d, i) => same(d.packet.buffer.toString('hex'), c.delivered[i].toString('hex'),
                                       `frame ${i}`));
    });
  }

  const input = cases.map(c => c.bytes.toString('hex')).join('\n') + '\n';
  const outputs = runProgram(exe, 'decode', input).split('\n').filter(l => l.length > 0);
  await runCase('decode: one line per input line', async () => {
    same(outputs.length, cases.length, 'lines printed');
  });

  const state = initialState();
  for (let i = 0; i < cases.length && i < outputs.length; i++) {
    const c = cases[i];
    let out;
    const ok = await runCase(`decode #${i} ${c.label}`, async () => {
      try {
        out = JSON.parse(outputs[i]);
      } catch (error) {
        throw new Mismatch(`output is not JSON: ${outputs[i].slice(0, 200)}`);
      }
      check(c.decoded !== undefined, 'node-mavlink could not decode the input');
      same(out.errors, c.errors, 'checksum errors counted');
      same(out.state, 1, 'parser state after the line (waiting for a start byte)');
      same(out.frames.length, c.delivered.length, 'frames delivered');
      c.decoded.forEach(({ packet, data }, k) => {
        const frame = c.delivered[k];
        const got = out.frames[k];
        const where = c.delivered.length > 1 ? `frame ${k}: ` : '';
        const length = frame[1];
        same(got.len, length, `${where}record len`);
        same(got.seq, packet.header.seq, `${where}record seq`);
        same(got.sysid, packet.header.sysid, `${where}record sysid`);
        same(got.compid, packet.header.compid, `${where}record compid`);
        same(got.msgid, packet.header.msgid, `${where}record msgid`);
        same(got.checksum, packet.crc, `${where}record checksum`);
        same(got.payload, frame.subarray(6, 6 + length).toString('hex'), `${where}record payload`);
        same(got.ck, frame.subarray(6 + length).toString('hex'), `${where}CK_A, CK_B behind the payload`);
        applyMessage(state, packet.header.msgid, data);
        compareState(got, state, where);
        if (packet.header.msgid === BY_NAME.PARAM_VALUE.MSG_ID) {
          const record = got.paramRecord;
          check(record !== undefined, `${where}paramRecord missing`);
          sameList(record.name, codes(data.paramId), `${where}paramRecord.name`);
          same(fromBits(record.value, 'paramRecord.value'), data.paramValue, `${where}paramRecord.value`);
          same(record.type, data.paramType, `${where}paramRecord.type`);
          same(record.count, data.paramCount, `${where}paramRecord.count`);
          same(record.index, data.paramIndex, `${where}paramRecord.index`);
        } else {
          same(got.paramRecord, undefined, `${where}paramRecord of a frame that is not PARAM_VALUE`);
        }
      });
    });
    if (!ok && out && Array.isArray(out.frames) && out.frames.length > 0) {
      adoptState(state, out.frames[out.frames.length - 1]);
    }
  }
}

// ---------------------------------------------------------------------------------------------

async function main() {
  const exe = process.argv[2];
  if (!exe) {
    console.error('usage: node InteropCheck.cjs <path of interop_frames>');
    process.exit(2);
  }
  const packedFrames = await checkSending(exe).catch(error => {
    failed++;
    console.log(`FAIL pack: ${error.message}`);
    return [];
  });
  await checkReceiving(exe, packedFrames).catch(error => {
    failed++;
    console.log(`FAIL decode: ${error.message}`);
  });
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed > 0 ? 1 : 0);
}

main();

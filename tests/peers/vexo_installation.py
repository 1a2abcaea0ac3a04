"""The functions of a simulated installation: their state, the report body each
one sends, and what each function command does to it.

A function is addressed by (central unit, function type number, load). Its kind
follows from the type number; its state is a flat dict of the raw values that
appear in its report body (so a test can set any byte it likes). Two keys work
for every kind:

    "status": the report's status byte (default 0)
    "body":   hex text; when set it is sent verbatim as the report body and
              commands no longer change what is reported

State file / default state format (JSON):

    {"functions": [{"address": [1, 1, 5], "name": "Kitchen", "state": 0}, ...]}

Every key other than "address" and "name" is a state field of the function;
DEFAULTS below lists the fields of each kind with their starting values.
"""

import copy

RELAY_TYPES = {1, 3, 5, 7, 15, 25, 60, 118}
MOOD_TYPES = {8, 9, 10}
DIMMER_TYPES = {2, 13}
MOTOR_TYPES = {6, 40, 103}
VENTILATION_TYPES = {19}
SENSOR_TYPES = {20}
RGB_TYPES = {41, 217}
TUNABLE_WHITE_TYPES = {42, 220}
AUDIO_TYPES = {31}

ON = 255
MOTOR_UP, MOTOR_DOWN = 1, 2
MOTOR_IDLE, MOTOR_RUNNING = 0, 255
AUDIO_OFF = 37
# Audio state byte of each source position 0..7.
AUDIO_SOURCE_STATES = [38, 39, 40, 41, 42, 71, 72, 73]
SENSOR_MODES = [94, 95, 96, 105, 106, 107, 108]  # AUTO HEAT COOL VENT STOP HEATP DRY
SENSOR_PRESETS = {0, 25, 26, 93}  # MANUAL NIGHT DAY ECO
SENSOR_SPEEDS = {89, 97, 98, 99}  # AUTO LOW MEDIUM HIGH

DEFAULTS = {
    "relay": {"state": 0},
    "mood": {"state": 0},
    "dimmer": {"level": 0, "last_level": 100},
    "ventilation": {"level": 0, "last_level": 1},
    "rgb": {"red": 0, "green": 0, "blue": 0},
    "tunable_white": {
        "min_kelvin": 2700,
        "max_kelvin": 6500,
        "kelvin": 3000,
        "brightness": 0,
        "last_brightness": 100,
    },
    "motor": {
        "direction": MOTOR_UP,
        "state": MOTOR_IDLE,
        "protection": 0x00,
        "target": 0,
        "position": 0,
        "running_time_ms": 0,
        "correction_up": 0,
        "correction_down": 0,
        # Full travel 0 -> 100; a move of d percent runs d * travel_ms / 100.
        "travel_ms": 10000,
    },
    "sensor": {
        "measured": 2945,  # 0.1 K: 21.5 degrees
        "target": 2950,
        "value3": 0,
        "value4": 0,
        "value5": 0,
        "preset": 0,
        "mode": 0,
        "speed": 0,
        "power": 0,
        "flags": 0,
        "extra": None,  # 16-bit, sent as the two trailing bytes when set
        "pulse": None,  # signed 32-bit, sent with one padding byte when set
        "step": 5,  # 0.1 K per increase / decrease
    },
    "audio": {
        "state": AUDIO_OFF,
        "volume": 30,
        "extra": 0,
        "title": "",
        "line1": "",
        "line2": None,  # None: the body ends after line one
        "source": 0,
        "preset": 0,
        "volume_step": 5,
        "last_volume": 30,
    },
    "raw": {},
}


def kind_of(ftype: int) -> str:
    for kind, types in (
        ("relay", RELAY_TYPES),
        ("mood", MOOD_TYPES),
        ("dimmer", DIMMER_TYPES),
        ("motor", MOTOR_TYPES),
        ("ventilation", VENTILATION_TYPES),
        ("sensor", SENSOR_TYPES),
        ("rgb", RGB_TYPES),
        ("tunable_white", TUNABLE_WHITE_TYPES),
        ("audio", AUDIO_TYPES),
    ):
        if ftype in types:
            return kind
    return "raw"


def _u8(v):
    return bytes([int(v) & 0xFF])


def _u16(v):
    return (int(v) & 0xFFFF).to_bytes(2, "big")


def _text(s):
    data = s.encode("utf-8")[:255]
    return bytes([len(data)]) + data


def _clamp(v, lo, hi):
    return max(lo, min(hi, v))


class Function:
    def __init__(self, address, name="", fields=None):
        if not isinstance(address, (list, tuple)) or len(address) != 3:
            raise ValueError(f"address {address} is not [centralUnit, type, load]")
        cu, ftype, load = (int(x) for x in address)
        if not (0 <= cu <= 255 and 0 <= ftype <= 255 and 0 <= load <= 0xFFFF):
            raise ValueError(f"address {address} does not fit on the wire")
        self.address = (cu, ftype, load)
        self.name = name
        self.kind = kind_of(ftype)
        self.state = copy.deepcopy(DEFAULTS[self.kind])
        self.state["status"] = 0
        self.state["body"] = None
        self.motor_started = None  # monotonic seconds when the running move began
        self.update(fields or {})

    def update(self, fields):
        for key, value in fields.items():
            if key in ("address", "name"):
                continue
            self.state[key] = value
        if self.kind == "raw" and self.state["body"] is None:
            self.state["body"] = ""

    def to_json(self):
        out = {"address": list(self.address), "name": self.name, "kind": self.kind}
        out.update(self.state)
        return out

    # --- report body -------------------------------------------------------

    def body(self) -> bytes:
        s = self.state
        if s["body"] is not None:
            return bytes.fromhex(s["body"])
        k = self.kind
        if k in ("relay", "mood"):
            return _u8(s["state"])
        if k in ("dimmer", "ventilation"):
            return _u8(s["level"])
        if k == "rgb":
            return _u8(s["red"]) + _u8(s["green"]) + _u8(s["blue"])
        if k == "tunable_white":
            return (
                _u16(s["min_kelvin"])
                + _u16(s["max_kelvin"])
                + _u16(s["kelvin"])
                + _u8(s["brightness"])
            )
        if k == "motor":
            return (
                _u8(s["direction"])
                + _u8(s["state"])
                + _u8(s["protection"])
                + _u8(s["target"])
                + _u8(s["position"])
                + _u16(s["running_time_ms"] // 10)
                + _u8(s["correction_up"])
                + _u8(s["correction_down"])
            )
        if k == "sensor":
            out = (
                _u16(s["measured"])
                + _u16(s["target"])
                + _u16(s["value3"])
                + _u16(s["value4"])
                + _u8(s["value5"])
                + _u8(s["preset"])
                + _u8(s["mode"])
                + _u8(s["speed"])
                + _u8(s["power"])
                + b"\x00"
                + _u8(s["flags"])
                + b"\x00"
            )
            if s["pulse"] is not None:
                # The reader takes the pulse value only when more than four
                # bytes follow the fixed part, hence the padding byte.
                out += int(s["pulse"]).to_bytes(4, "big", signed=True) + b"\x00"
            elif s["extra"] is not None:
                out += _u16(s["extra"])
            return out
        if k == "audio":
            out = (
                _u8(s["state"])
                + _u8(s["volume"])
                + _u8(s["extra"])
                + _text(s["title"])
                + _text(s["line1"])
            )
            if s["line2"] is not None:
                out += _text(s["line2"])
            return out
        return b""

    # --- commands ----------------------------------------------------------

    def apply(self, own: bytes, now: float):
        """Apply the bytes that follow the address of a function command.

        Returns None when the command means nothing to this function, else the
        number of seconds after which a follow-up (a motor reaching its target)
        is due, or 0 for none.
        """
        if not own:
            return None
        handler = getattr(self, "_apply_" + self.kind, None)
        if handler is None:
            return None
        return handler(own, now)

    def _apply_relay(self, own, now):
        s = self.state
        if own[0] == 255:
            s["state"] = ON
        elif own[0] == 0:
            s["state"] = 0
        elif own[0] == 103:
            s["state"] = 0 if s["state"] == ON else ON
        else:
            return None
        return 0

    _apply_mood = _apply_relay

    def _apply_dimmer(self, own, now):
        s = self.state
        b = own[0]
        if b == 103:
            b = 0 if s["level"] else 255
        if b == 255:
            s["level"] = s["last_level"] or 100
        elif b <= 100:
            if s["level"]:
                s["last_level"] = s["level"]
            s["level"] = b
        else:
            return None
        return 0

    def _apply_ventilation(self, own, now):
        s = self.state
        if own[0] == 13 and len(own) >= 2:
            s["level"] = own[1]
        elif own[0] == 3:
            if s["level"]:
                s["last_level"] = s["level"]
                s["level"] = 0
            else:
                s["level"] = s["last_level"] or 1
        else:
            return None
        return 0

    def _apply_rgb(self, own, now):
        if own[0] != 231 or len(own) < 4:
            return None
        self.state.update(red=own[1], green=own[2], blue=own[3])
        return 0

    def _apply_tunable_white(self, own, now):
        s = self.state
        if own[0] == 230 and len(own) >= 4:
            s["kelvin"] = int.from_bytes(own[1:3], "big")
            s["brightness"] = own[3]
        elif own == b"\x03\xfe\xfe\xfe":
            if s["brightness"]:
                s["last_brightness"] = s["brightness"]
                s["brightness"] = 0
            else:
                s["brightness"] = s["last_brightness"] or 100
        else:
            return None
        return 0

    def _apply_sensor(self, own, now):
        s = self.state
        b = own[0]
        if b == 21:
            s["target"] = _clamp(s["target"] + s["step"], 0, 0xFFFF)
        elif b == 22:
            s["target"] = _clamp(s["target"] - s["step"], 0, 0xFFFF)
        elif b == 87 and len(own) >= 3:
            s["target"] = int.from_bytes(own[1:3], "big")
        elif b in (30, 52):
            i = SENSOR_MODES.index(s["mode"]) if s["mode"] in SENSOR_MODES else -1
            i = (i + (1 if b == 30 else -1)) % len(SENSOR_MODES)
            s["mode"] = SENSOR_MODES[i]
        elif b == 104:
            s["power"] = 0 if s["power"] else 1
        elif b in SENSOR_PRESETS:
            # 0 is both MANUAL and the speed NONE; it is taken as the preset.
            s["preset"] = b
        elif b in SENSOR_SPEEDS:
            s["speed"] = b
        else:
            return None
        return 0

    def _apply_audio(self, own, now):
        s = self.state
        b = own[0]
        if b == 36:
            s["state"] = AUDIO_SOURCE_STATES[s["source"] % 8]
        elif b == AUDIO_OFF:
            s["state"] = AUDIO_OFF
        elif b in (32, 33):
            step = s["volume_step"] if b == 32 else -s["volume_step"]
            s["volume"] = _clamp(s["volume"] + step, 0, 100)
        elif b == 77:
            if s["volume"]:
                s["last_volume"] = s["volume"]
                s["volume"] = 0
            else:
                s["volume"] = s["last_volume"]
        elif b == 59 and len(own) >= 2:
            s["volume"] = own[1]
        elif b in (88, 89):
            s["preset"] = (s["preset"] + (1 if b == 88 else -1)) % 10
        elif 78 <= b <= 87:
            # The byte carries (preset + 1) mod 10.
            s["preset"] = (b - 78 - 1) % 10
        elif 90 <= b <= 97:
            s["source"] = b - 90
            s["state"] = AUDIO_SOURCE_STATES[s["source"]]
        else:
            return None
        return 0

    # Motor: a move reports RUNNING with its start position, target and running
    # time; when the time is up the motor reports IDLE at the target. On the
    # way it may report the position reached (motor_progress).

    def motor_position_now(self, now):
        s = self.state
        if s["state"] != MOTOR_RUNNING or self.motor_started is None:
            return s["target"]
        run = s["running_time_ms"] / 1000.0
        done = 1.0 if run <= 0 else _clamp((now - self.motor_started) / run, 0.0, 1.0)
        return round(s["position"] + (s["target"] - s["position"]) * done)

    def motor_progress(self, now):
        """On the way: the position reached and the time still to run, so that
        the next report starts from here."""
        s = self.state
        if s["state"] != MOTOR_RUNNING or self.motor_started is None:
            return
        here = self.motor_position_now(now)
        left_ms = max(0, s["running_time_ms"] - int((now - self.motor_started) * 1000))
        s.update(position=here, running_time_ms=left_ms - left_ms % 10)
        self.motor_started = now

    def motor_finish(self):
        s = self.state
        s.update(state=MOTOR_IDLE, position=s["target"], running_time_ms=0)
        self.motor_started = None

    def _motor_stop(self, now):
        s = self.state
        here = self.motor_position_now(now)
        s.update(state=MOTOR_IDLE, position=here, target=here, running_time_ms=0)
        self.motor_started = None
        return 0

    def _motor_move(self, target, now):
        s = self.state
        here = self.motor_position_now(now)
        if here == target:
            return self._motor_stop(now)
        run_ms = abs(target - here) * int(s["travel_ms"]) // 100
        run_ms = _clamp(run_ms - run_ms % 10, 10, 0xFFFF * 10)
        s.update(
            direction=MOTOR_UP if target < here else MOTOR_DOWN,
            state=MOTOR_RUNNING,
            position=here,
            target=target,
            running_time_ms=run_ms,
        )
        self.motor_started = now
        return run_ms / 1000.0

    def _apply_motor(self, own, now):
        s = self.state
        b = own[0]
        if b == 15 and len(own) >= 2:
            auto = 1 if own[1] == 255 else 4
            s["protection"] = (auto << 4) | (s["protection"] & 0x0F)
            return 0
        if b not in (6, 7, 8):
            return None
        if s["protection"] & 0x0F == 1:
            return 0  # wind protection holds the motor; report it unchanged
        if b == 7:
            return self._motor_move(0, now)
        if b == 8:
            return self._motor_move(100, now)
        if s["state"] == MOTOR_RUNNING:
            return self._motor_stop(now)
        here = self.motor_position_now(now)
        go_down = s["direction"] == MOTOR_UP
        if (go_down and here >= 100) or (not go_down and here <= 0):
            go_down = not go_down
        return self._motor_move(100 if go_down else 0, now)


class Installation:
    """The state table: functions by address, in the order they were listed."""

    def __init__(self, description):
        self.functions = {}
        for entry in description.get("functions", []):
            f = Function(entry["address"], entry.get("name", ""), entry)
            self.functions[f.address] = f

    def get(self, address):
        return self.functions.get(tuple(int(x) for x in address))

    def to_json(self):
        return {"functions": [f.to_json() for f in self.functions.values()]}


DEFAULT_STATE = {
    "functions": [
        {"address": [1, 1, 5], "name": "Kitchen", "state": 0},
        {"address": [1, 1, 6], "name": "Garden socket", "state": 255},
        {"address": [1, 2, 1], "name": "Living room", "level": 40},
        {"address": [1, 6, 1], "name": "Shutter", "direction": 1, "target": 0, "position": 0},
        {"address": [1, 10, 1], "name": "Evening mood", "state": 0},
        {"address": [1, 19, 1], "name": "Ventilation", "level": 2},
        {
            "address": [1, 20, 1],
            "name": "Living room thermostat",
            "measured": 2945,
            "target": 2950,
            "preset": 26,
            "mode": 95,
            "speed": 89,
            "power": 1,
            "flags": 0x08,
        },
        {"address": [1, 31, 1], "name": "Kitchen audio", "state": 40, "volume": 30,
         "title": "Radio", "line1": "Morning show", "line2": "News", "source": 2},
        {"address": [1, 217, 1], "name": "Colour strip", "red": 244, "green": 67, "blue": 54},
        {"address": [1, 220, 1], "name": "Desk lamp", "kelvin": 4000, "brightness": 80},
        {"address": [2, 1, 300], "name": "Garage door", "state": 0},
    ]
}

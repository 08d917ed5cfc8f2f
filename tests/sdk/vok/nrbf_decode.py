#!/usr/bin/env python3
"""An independent MS-NRBF decoder, written apart from the engine's reader,
that checks the settings file the SDK writes.

    nrbf_decode.py SETTINGS_FILE EXPECTED_JSON

Decodes every record of the stream (header, libraries, classes with member
types, class-with-id records, strings, arrays, references, null runs,
message end), follows the root VOK_Data to plain values and compares them
with the expected JSON ({"remote": {...}, "apps": [...], "gp": [...],
"ios": [...]}). Exits 0 when they are equal, 1 with the difference otherwise.
"""
import json
import struct
import sys


class Ref:
    def __init__(self, id_):
        self.id = id_


class Stream:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("truncated at %d" % self.pos)
        out = self.data[self.pos:self.pos + n]
        self.pos += n
        return out

    def byte(self):
        return self.take(1)[0]

    def int32(self):
        return struct.unpack("<i", self.take(4))[0]

    def text(self):
        length, shift = 0, 0
        while True:
            b = self.byte()
            length |= (b & 0x7F) << shift
            shift += 7
            if not b & 0x80:
                break
        return self.take(length).decode("utf-8", errors="strict")


PRIMITIVE_SIZE = {1: 1, 2: 1, 6: 8, 7: 2, 8: 4, 9: 8, 10: 1, 11: 4, 12: 8, 13: 8, 14: 2, 15: 4, 16: 8}


def decode(data):
    s = Stream(data)
    if s.byte() != 0:
        raise ValueError("no serialization header")
    root, _header, major, minor = s.int32(), s.int32(), s.int32(), s.int32()
    if (major, minor) != (1, 0):
        raise ValueError("version %d.%d" % (major, minor))
    objects, classes, libraries = {}, {}, {}

    def library():
        id_ = s.int32()
        libraries[id_] = s.text()

    def primitive(kind):
        return int.from_bytes(s.take(PRIMITIVE_SIZE[kind]), "little", signed=kind in (7, 8, 9, 10))

    def member_types(count):
        kinds = [s.byte() for _ in range(count)]
        infos = []
        for k in kinds:
            if k in (0, 7):
                infos.append(s.byte())
            elif k == 3:
                infos.append(s.text())
            elif k == 4:
                infos.append((s.text(), s.int32()))
            else:
                infos.append(None)
        return list(zip(kinds, infos))

    def value(kind, info):
        """One member or element; returns (value, nulls_to_skip)."""
        if kind == 0:
            return primitive(info), 0
        record = s.byte()
        if record == 12:
            library()
            record = s.byte()
        if record == 6:
            id_ = s.int32()
            objects[id_] = s.text()
            return Ref(id_), 0
        if record == 9:
            return Ref(s.int32()), 0
        if record == 10:
            return None, 0
        if record == 13:
            return None, s.byte() - 1
        if record == 14:
            return None, s.int32() - 1
        if record in (1, 4, 5):
            return Ref(object_record(record)), 0
        raise ValueError("record %d in a member at %d" % (record, s.pos))

    def object_record(record):
        if record == 1:
            id_, meta = s.int32(), s.int32()
            name, names, types = classes[meta]
        else:
            id_, name = s.int32(), s.text()
            names = [s.text() for _ in range(s.int32())]
            types = member_types(len(names))
            if record == 5:
                if s.int32() not in libraries:
                    raise ValueError("undeclared library")
        classes[id_] = (name, names, types)
        members = {}
        for n, (k, info) in zip(names, types):
            members[n] = value(k, info)[0]
        objects[id_] = (name, members)
        return id_

    def array(id_, length, kind, info):
        items, i = [], 0
        while i < length:
            v, skip = value(kind, info)
            items.append(v)
            items.extend([None] * skip)
            i += 1 + skip
        objects[id_] = items

    while True:
        record = s.byte()
        if record == 11:
            break
        if record == 12:
            library()
        elif record in (1, 4, 5):
            object_record(record)
        elif record == 6:
            id_ = s.int32()
            objects[id_] = s.text()
        elif record == 17:
            id_, length = s.int32(), s.int32()
            array(id_, length, 1, None)
        elif record == 7:
            id_, shape, rank = s.int32(), s.byte(), s.int32()
            if shape != 0 or rank != 1:
                raise ValueError("array shape")
            length = s.int32()
            (kind, info), = member_types(1)
            array(id_, length, kind, info)
        else:
            raise ValueError("record %d at the top level" % record)
    if s.pos != len(data):
        raise ValueError("bytes after the message end")
    return root, objects


def settings(root, objects):
    def deref(v):
        return objects[v.id] if isinstance(v, Ref) else v

    def cls(v, name):
        o = deref(v)
        if not isinstance(o, tuple) or o[0] != name:
            raise ValueError("expected %s, found %r" % (name, o))
        return o[1]

    def lst(v):
        name, members = deref(v)
        if not name.startswith("System.Collections.Generic.List`1[["):
            raise ValueError("not a list: " + name)
        return deref(members["_items"])[:members["_size"]]

    data = cls(Ref(root), "VOK.VOK_Data")
    remote = {k: deref(v) for k, v in cls(data["remoteSettings_VOK"], "VOK.RemoteSettings_VOK").items()}
    apps = []
    for item in lst(cls(data["appsList"], "VOK.AppsList")["gameList"]):
        a = cls(item, "VOK.AppData_Struct")
        apps.append({"name": deref(a["name"]), "playStoreLink": deref(a["playStoreLink"]),
                     "appStoreLink": deref(a["appStoreLink"]), "imageUrls": [deref(u) for u in lst(a["imageUrls"])]})
    group = cls(data["creativeGroup"], "VOK.CreativeGroup")
    return {"remote": remote, "apps": apps,
            "gp": [deref(n) for n in lst(group["appNames_GP"])],
            "ios": [deref(n) for n in lst(group["appNames_IOS"])]}


def main():
    with open(sys.argv[1], "rb") as f:
        found = settings(*decode(f.read()))
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = json.load(f)
    if found != expected:
        print("decoded:  " + json.dumps(found, ensure_ascii=False))
        print("expected: " + json.dumps(expected, ensure_ascii=False))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

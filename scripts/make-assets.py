#!/usr/bin/python3
"""Draws the program's simple icons and its beep sound (run once; outputs are committed)."""
import math, struct, wave, zlib, sys, os

def png(path, size, draw):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row += bytes(draw(x, y, size))
        rows.append(bytes(row))
    raw = b"".join(rows)
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)

def disc(colour, inner=None):
    def draw(x, y, s):
        r = math.hypot(x - s / 2 + 0.5, y - s / 2 + 0.5)
        if r <= s / 2 - 1:
            if inner and r <= s / 5:
                return inner + (255,)
            return colour + (255,)
        return (0, 0, 0, 0)
    return draw

def thermometer(x, y, s):
    cx = s / 2
    if abs(x - cx) <= s / 10 and s * 0.12 <= y <= s * 0.7:
        return (198, 40, 40, 255)
    if math.hypot(x - cx, y - s * 0.75) <= s / 6:
        return (198, 40, 40, 255)
    return (0, 0, 0, 0)

def truck(x, y, s):
    if s * 0.2 <= y <= s * 0.65 and s * 0.08 <= x <= s * 0.62:
        return (21, 101, 192, 255)
    if s * 0.35 <= y <= s * 0.65 and s * 0.62 < x <= s * 0.9:
        return (21, 101, 192, 255)
    for cx in (s * 0.28, s * 0.75):
        if math.hypot(x - cx, y - s * 0.72) <= s * 0.1:
            return (40, 40, 40, 255)
    return (0, 0, 0, 0)

def usb_plug(x, y, s):
    # connector shell with two contacts, body and cable
    blue = (21, 101, 192, 255)
    if s * 0.30 <= x <= s * 0.70 and s * 0.06 <= y <= s * 0.30:
        if (s * 0.38 <= x <= s * 0.46 or s * 0.54 <= x <= s * 0.62) and s * 0.12 <= y <= s * 0.20:
            return (255, 255, 255, 255)
        return (120, 144, 156, 255)
    if s * 0.24 <= x <= s * 0.76 and s * 0.30 < y <= s * 0.62:
        return blue
    if abs(x - s / 2) <= s * 0.07 and s * 0.62 < y <= s * 0.94:
        return (40, 40, 40, 255)
    return (0, 0, 0, 0)

def add_room(x, y, s):
    # a plus on a light tile
    c = s / 2
    if abs(x - c) <= s * 0.08 and s * 0.22 <= y <= s * 0.78 or abs(y - c) <= s * 0.08 and s * 0.22 <= x <= s * 0.78:
        return (21, 101, 192, 255)
    if s * 0.04 <= x <= s * 0.96 and s * 0.04 <= y <= s * 0.96:
        return (227, 242, 253, 255)
    return (0, 0, 0, 0)

def building(x, y, s):
    # a floor plan: walls, two rooms and a door
    wall = (84, 110, 122, 255)
    if x < s * 0.06 or x > s * 0.94 or y < s * 0.06 or y > s * 0.94:
        return wall if (s * 0.02 <= x <= s * 0.98 and s * 0.02 <= y <= s * 0.98) else (255, 255, 255, 255)
    if abs(x - s * 0.55) <= s * 0.02 and not (s * 0.45 <= y <= s * 0.6):
        return wall
    return (245, 245, 240, 255)

root = sys.argv[1] if len(sys.argv) > 1 else "qml"
png(os.path.join(root, "icon", "corvane.png"), 64, disc((21, 101, 192), (253, 167, 0)))
png(os.path.join(root, "icon", "sensor.png"), 64, thermometer)
png(os.path.join(root, "icon", "bridge.png"), 64, disc((46, 125, 50), (255, 255, 255)))
png(os.path.join(root, "icon", "usb.png"), 128, usb_plug)
png(os.path.join(root, "tr_icon", "truck.png"), 64, truck)
png(os.path.join(root, "icon", "addMaps.png"), 128, add_room)
# the default room picture is a JPEG, made from a drawn PNG by ImageMagick
tmp = os.path.join(root, "icon", "building.png")
png(tmp, 256, building)
import subprocess
subprocess.run(["/usr/bin/convert", tmp, "-quality", "85", os.path.join(root, "icon", "building.jpg")], check=True)
os.remove(tmp)

with wave.open(os.path.join(root, "audio", "beep1.wav"), "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(22050)
    frames = bytearray()
    for i in range(int(22050 * 0.25)):
        env = min(1.0, i / 200, (22050 * 0.25 - i) / 200)
        frames += struct.pack("<h", int(12000 * env * math.sin(2 * math.pi * 880 * i / 22050)))
    w.writeframes(bytes(frames))

#!/usr/bin/env python3
"""Writes the seeds of fuzz_labels from the settings seeds and the projects of the tree:
settings text, NUL, project bytes, then the run's parameters as FuzzedDataProvider takes them
from the end of the input. Run from the top of the tree: fuzz/make_label_seeds.py"""
import os
import struct

def tail(driver, xdpi, ydpi, blank_samples, blank_analyses, start_slot, first_only):
    def int32(v):  # ConsumeIntegral<int32_t>: v - INT32_MIN, most significant byte last
        return struct.pack('<I', (v + 2**31) % 2**32)
    return (bytes([int(first_only), start_slot + 128, blank_analyses, blank_samples]) +
            int32(ydpi) + int32(xdpi) + bytes([driver]))

def project(label_type, text):
    lines = text.split(b'\r\n')
    fields = lines[5].split(b' ')
    fields[2] = str(label_type).encode()
    lines[5] = b' '.join(fields)
    return b'\r\n'.join(lines)

def read(path):
    with open(path, 'rb') as f:
        return f.read()

defaults = read('fuzz/corpus/settings/defaults.ini')
hand = read('fuzz/corpus/settings/hand-written.ini')
demo = read('examples/demo.prj')
odd = read('tests/project/data/roundtrip.prj')
seeds = {
    'laser-300dpi.bin': defaults + b'\0' + project(9, demo) + tail(4, 300, 300, 1, 1, 1, False),
    'dot-epson24.bin': defaults + b'\0' + project(3, demo) + tail(1, 180, 180, 0, 2, 1, False),
    'test-type-proprinter.bin': defaults + b'\0' + project(0, demo) + tail(2, 600, 600, 2, 0, 1, False),
    'test-type-no-pitch.bin': hand + b'\0' + odd + tail(0, 203, 203, 0, 0, 5, True),
    'vast-resolution.bin': defaults + b'\0' + project(12, demo) + tail(4, 1000000000, 1000000000, 0, 0, 3, False),
    # The bar code in the symbologies libzint encodes, one too small for its place at 203 dpi.
    'qr-203dpi.bin': b'[Settings]\nBarCodeSymbology=qr\n' + b'\0' + project(9, demo) + tail(4, 203, 203, 0, 0, 1, False),
    'datamatrix-600dpi.bin': b'[Settings]\nBarCodeSymbology=datamatrix\n' + b'\0' + project(16, demo) + tail(4, 600, 600, 1, 1, 2, False),
    'code128-vast.bin': b'[Settings]\nBarCodeSymbology=code128\n' + b'\0' + project(15, demo) + tail(4, 2147483400, 900, 0, 0, 1, False),
}
os.makedirs('fuzz/corpus/labels', exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join('fuzz/corpus/labels', name), 'wb') as f:
        f.write(data)

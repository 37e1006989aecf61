#!/usr/bin/env python3
"""Writes FILE (the build's shell/names.cpp), the table from every record name to its field,
from the declarations of struct Game in src/shell/game.h. The build runs it whenever the record,
this script or the template scripts/names.cpp.in changes.
Usage: gen-names.py FILE"""
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
src = open(os.path.join(root, 'src/shell/game.h')).read()
body = src[src.index('struct Game {'):src.index('// --- surfaces')]
kinds = {'double': 'number', 'Int32': 'integer', 'std::string': 'text'}
entries = []
for line in body.split('\n'):
    line = line.split('//')[0].strip()
    m = re.match(r'(double|Int32|std::string|Arr<.*?>)\s+([^()]*);$', line)
    if not m:
        continue
    typ, rest = m.group(1), m.group(2)
    for nm in [x.split('=')[0].strip() for x in rest.split(',')]:
        m2 = re.match(r'Arr<Arr<(\w+), (\d+)>, (\d+)>', typ)
        m3 = re.match(r'Arr<([\w:]+), (\d+)>', typ)
        if m2:
            entries.append((nm, 2, int(m2.group(3)), int(m2.group(2))))
        elif m3:
            entries.append((nm, 1, int(m3.group(2)), 0))
        else:
            entries.append((nm, 0, 0, 0))

rows = []
for nm, d, s1, s2 in entries:
    access = {0: f'g.{nm}', 1: f'g.{nm}[p]', 2: f'g.{nm}[p][r]'}[d]
    rows.append(f'    {{{{"{nm}", {d}, {s1}, {s2}}}, [](Game& g, int p, int r) {{ (void)p; (void)r; return ref({access}); }}}},')

template = open(os.path.join(root, 'scripts/names.cpp.in')).read()
out = template.replace('@ROWS@', '\n'.join(rows))
if len(sys.argv) != 2:
    sys.exit('usage: gen-names.py FILE')
os.makedirs(os.path.dirname(os.path.abspath(sys.argv[1])), exist_ok=True)
with open(sys.argv[1], 'w') as f:
    f.write(out)

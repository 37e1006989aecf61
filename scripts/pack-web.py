#!/usr/bin/env python3
"""The page's files from the game's data (scripts/build-web.sh runs it).

  pack-web.py font DATA FONT OUT SRC...
                                     the font cut down to the characters the game's texts use
                                     (every text file of the data and every string of the
                                     sources, with printable ASCII), renamed as its licence asks
                                     of a font made from it; the glyphs, their metrics, hinting
                                     and layout tables as they are
  pack-web.py pack DATA FONT SITE    the data in packs of gzip (SITE/data/NAME.pack.gz), in the
                                     order play needs them, and SITE/velkaron-site.js, the list of
                                     the site's files that the page and its service worker read

A pack is, before gzip: the length of its index (4 bytes, little-endian), the index (JSON: a
list of [path, bytes] in the page's file system) and the files' bytes one after the other.
The first pack ("start") holds what start-up reads: the common pictures, the effects, the
texts (the stages' values among them), the tracks' MIDI files and the font; the others, fetched after the title, hold a stage's
sheets and values, the last boss's and the ending's files, or the rendering of a track.
"""
import gzip
import hashlib
import json
import os
import re
import struct
import sys

DATA_MOUNT = '/share/velkaron'
# Where the font goes in the page's file system (the page names it to the game): the cut-down
# font under its own name, IPA's whole font where Debian puts it.
FONT_MOUNT = '/usr/share/fonts/truetype/velkaron/velkaron-text.ttf'
WHOLE_FONT_MOUNT = '/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf'

# The packs after the title, in the order play needs them: the first stage and its track, the
# boss's track, the name entry's (a game may end in the first stage), then stage by stage, the
# last boss and the ending.
LATER = ['stage1', 'music1', 'musicb', 'musice'] + \
    [x for k in range(2, 7) for x in ('stage%d' % k, 'music%d' % k)] + ['boss', 'musicbb', 'ending']


def group_of(rel):
    """The pack a data file (a path relative to the data folder, with '/') goes in. The stages'
    values and the ending's text are small and go first: a replay checks them before it starts."""
    if re.fullmatch(r'stage[1-6]/stage\.txt|boss/ending\.txt', rel):
        return 'start'
    top = rel.split('/', 1)[0]
    if re.fullmatch(r'stage[1-6]', top) or top == 'boss':
        return top
    if top == 'midi' and rel.endswith('.ogg'):
        return os.path.splitext(os.path.basename(rel))[0]
    return 'start'


def data_files(data):
    out = []
    for root, dirs, files in os.walk(data):
        dirs.sort()
        for f in sorted(files):
            full = os.path.join(root, f)
            out.append((os.path.relpath(full, data).replace(os.sep, '/'), full))
    return out


def text(data, sources):
    chars = set(chr(c) for c in range(0x20, 0x7f))
    for rel, full in data_files(data):
        if rel.endswith('.txt'):
            raw = open(full, 'rb').read()
            for enc in ('utf-8', 'shift_jis'):
                try:
                    chars.update(raw.decode(enc))
                    break
                except UnicodeDecodeError:
                    pass
    for src in sources:
        for root, _, files in os.walk(src):
            for f in files:
                if f.endswith(('.cpp', '.h')):
                    chars.update(open(os.path.join(root, f), encoding='utf-8').read())
    return ''.join(sorted(c for c in chars if c >= ' ' or c == '\n'))


# The cut-down font's names: the licence of IPA's fonts allows a font made from one only under
# another name (font and file name).
FONT_NAME = 'VELKARON Text'


def font(data, src_font, out, sources):
    from fontTools import subset
    from fontTools.ttLib import TTFont
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.passthrough_tables = True
    f = TTFont(src_font)
    s = subset.Subsetter(options)
    s.populate(text=text(data, sources))
    s.subset(f)
    names = f['name']
    version = names.getDebugName(5) or ''
    for rec in names.names:
        if rec.nameID in (1, 4, 6, 16, 17, 18, 21):
            rec.string = FONT_NAME.replace(' ', '') if rec.nameID == 6 else FONT_NAME
        elif rec.nameID == 3:
            rec.string = FONT_NAME + ' ' + version
    f.save(out)
    return len(f.getGlyphOrder())


def write_pack(path, entries):
    index = json.dumps([[mount, len(body)] for mount, body in entries], separators=(',', ':')).encode()
    raw = struct.pack('<I', len(index)) + index + b''.join(body for _, body in entries)
    with open(path, 'wb') as f:
        # mtime 0 and no name: the same bytes on every build
        with gzip.GzipFile(filename='', mode='wb', compresslevel=9, fileobj=f, mtime=0) as z:
            z.write(raw)
    return len(raw)


def pack(data, font, site):
    groups = {}
    for rel, full in data_files(data):
        groups.setdefault(group_of(rel), []).append((DATA_MOUNT + '/' + rel, open(full, 'rb').read()))
    unknown = set(groups) - set(['start'] + LATER)
    if unknown:
        sys.exit('pack-web: no place in the order for ' + ', '.join(sorted(unknown)))
    font_mount = WHOLE_FONT_MOUNT if os.path.basename(font) == 'ipagp.ttf' else FONT_MOUNT
    groups['start'].append((font_mount, open(font, 'rb').read()))
    os.makedirs(os.path.join(site, 'data'), exist_ok=True)
    packs = []
    for name in ['start'] + LATER:
        if name not in groups:
            continue
        file = 'data/%s.pack.gz' % name
        unpacked = write_pack(os.path.join(site, file), groups[name])
        packs.append({'name': name, 'file': file, 'bytes': os.path.getsize(os.path.join(site, file)),
                      'unpacked': unpacked, 'paths': [m for m, _ in groups[name]]})
    # The program: the wasm and its JavaScript, compressed the same way.
    code = []
    for f in ('velkaron.js', 'velkaron.wasm'):
        src = os.path.join(site, f)
        with open(src, 'rb') as i, open(src + '.gz', 'wb') as o:
            with gzip.GzipFile(filename='', mode='wb', compresslevel=9, fileobj=o, mtime=0) as z:
                z.write(i.read())
        os.remove(src)
        code.append({'file': f + '.gz', 'bytes': os.path.getsize(src + '.gz')})
    digest = hashlib.sha256()
    for root, dirs, files in os.walk(site):
        dirs.sort()
        for f in sorted(files):
            full = os.path.join(root, f)
            digest.update(os.path.relpath(full, site).encode() + b'\0' + open(full, 'rb').read())
    site_list = {'version': digest.hexdigest()[:16], 'font': font_mount, 'code': code, 'packs': packs}
    with open(os.path.join(site, 'velkaron-site.js'), 'w') as f:
        f.write('// The files of this build of the site (scripts/pack-web.py writes it).\n')
        f.write('var VELKARON_SITE = ' + json.dumps(site_list, indent=1) + ';\n')
    return site_list


def main(argv):
    if len(argv) >= 3 and argv[1] == 'text':
        sys.stdout.write(text(argv[2], argv[3:]))
    elif len(argv) >= 5 and argv[1] == 'font':
        print('pack-web: %d glyphs in %s' % (font(argv[2], argv[3], argv[4], argv[5:]), argv[4]))
    elif len(argv) == 5 and argv[1] == 'pack':
        s = pack(argv[2], argv[3], argv[4])
        print('pack-web: version %s, %d packs' % (s['version'], len(s['packs'])))
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv)

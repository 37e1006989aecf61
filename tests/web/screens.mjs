// The screens the page is looked at on (page-check.mjs, page-frames.mjs), as Chromium's device
// emulation shows them: a size in CSS pixels, a device pixel ratio, and a desktop or a touch
// device (a phone or a tablet: touch events, a mobile viewport) in either orientation.
export const screens = [
  { name: 'desktop-1', width: 1280, height: 720, ratio: 1 },
  { name: 'desktop-1.25', width: 1536, height: 864, ratio: 1.25 },
  { name: 'desktop-2', width: 1440, height: 900, ratio: 2 },
  { name: 'desktop-3', width: 1280, height: 720, ratio: 3 },
  { name: 'tablet-1-landscape', width: 1024, height: 768, ratio: 1, touch: true },
  { name: 'tablet-1-portrait', width: 768, height: 1024, ratio: 1, touch: true },
  { name: 'tablet-1.25-landscape', width: 1280, height: 800, ratio: 1.25, touch: true },
  { name: 'tablet-1.25-portrait', width: 800, height: 1280, ratio: 1.25, touch: true },
  { name: 'tablet-2-landscape', width: 1180, height: 820, ratio: 2, touch: true },
  { name: 'tablet-2-portrait', width: 820, height: 1180, ratio: 2, touch: true },
  { name: 'phone-3-landscape', width: 844, height: 390, ratio: 3, touch: true },
  { name: 'phone-3-portrait', width: 390, height: 844, ratio: 3, touch: true },
];

// A new page of `context` that shows itself as `screen` from its first load on.
export async function pageOn(context, screen) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const landscape = screen.width >= screen.height;
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: screen.width, height: screen.height, deviceScaleFactor: screen.ratio, mobile: !!screen.touch,
    screenWidth: screen.width, screenHeight: screen.height,
    screenOrientation: { type: landscape ? 'landscapePrimary' : 'portraitPrimary', angle: landscape ? 90 : 0 },
  });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: !!screen.touch, maxTouchPoints: screen.touch ? 5 : 1 });
  return { page, cdp };
}

// Where the game's picture is in the page (the client: play field and strip), in CSS pixels,
// with its share of the page's width and height (less the touch controls' room below it), the
// distance of its centre from that space's,
// and the pixels its layer is drawn in against those it covers on the screen.
export async function placeOfPicture(page) {
  return page.evaluate(() => {
    const layer = document.getElementById('layer'), field = document.getElementById('field');
    if (!layer || !field) return null;
    const l = layer.getBoundingClientRect(), f = field.getBoundingClientRect();
    // The page's space for the picture: all of it but the touch controls' room below it in portrait.
    const below = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--controls-below')) || 0;
    const W = document.documentElement.clientWidth, H = document.documentElement.clientHeight - below;
    return {
      W, H, below, ratio: window.devicePixelRatio,
      left: l.left, top: l.top, width: l.width, height: l.height,
      shareW: l.width / W, shareH: l.height / H,
      offX: l.left + l.width / 2 - W / 2, offY: l.top + l.height / 2 - H / 2,
      layerPixels: [layer.width, layer.height],
      screenPixels: [Math.round(l.width * window.devicePixelRatio), Math.round(l.height * window.devicePixelRatio)],
      field: { left: f.left, top: f.top, width: f.width, height: f.height, pixels: [field.width, field.height] },
      fieldSmooth: getComputedStyle(field).imageRendering,
    };
  });
}

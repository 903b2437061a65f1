// Texts as the game draws them, for finding them on the screen: the game's face (DejaVu Sans, the
// file its web build packages) rendered white on black by the browser itself, in a page of its
// own. Shapes matter here, not the rasteriser: the search compares grey levels by correlation.
import fs from 'node:fs';
import {templateOf} from './picture.mjs';

export const FONT_DIR = process.env.SKIRMISH_WEB_FONT_DIR || '/usr/share/fonts/truetype/dejavu';

export async function textTemplates(browser, texts, {bold = true, px = 96} = {}) {
  const face = fs.readFileSync(`${FONT_DIR}/DejaVuSans${bold ? '-Bold' : ''}.ttf`).toString('base64');
  const page = await browser.newPage();
  try {
    const drawn = await page.evaluate(async (face, texts, px) => {
      const bytes = Uint8Array.from(atob(face), (c) => c.charCodeAt(0));
      const font = new FontFace('GameFace', bytes.buffer);
      await font.load();
      document.fonts.add(font);
      const out = [];
      for (const text of texts) {
        const canvas = document.createElement('canvas');
        let ctx = canvas.getContext('2d');
        ctx.font = `${px}px GameFace`;
        const m = ctx.measureText(text);
        const pad = Math.ceil(px * 0.08);
        canvas.width = Math.ceil(m.width) + 2 * pad;
        canvas.height = Math.ceil(m.actualBoundingBoxAscent + m.actualBoundingBoxDescent) + 2 * pad;
        ctx = canvas.getContext('2d');
        ctx.fillStyle = '#000';
        ctx.fillRect(0, 0, canvas.width, canvas.height);
        ctx.font = `${px}px GameFace`;
        ctx.fillStyle = '#fff';
        ctx.fillText(text, pad, pad + m.actualBoundingBoxAscent);
        const data = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
        out.push({width: canvas.width, height: canvas.height, rgba: Array.from(data), advance: m.width,
                  ascent: m.actualBoundingBoxAscent});
      }
      return out;
    }, face, texts, px);
    // Each template also knows its text's advance and ascent, in the template's pixels.
    return drawn.map((d) => Object.assign(templateOf({width: d.width, height: d.height, rgba: Uint8Array.from(d.rgba)}),
                                          {advance: d.advance, ascent: d.ascent}));
  } finally {
    await page.close();
  }
}

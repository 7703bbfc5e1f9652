/*
 * Paints the picture an asset describes, choosing the painter by its style. Sheets and faces go
 * through paintCells(), which derives a grid from the parameters, clips to one cell at a time,
 * calls back for the cell's content and labels it afterwards. Portraits are a single bust with
 * labels, while textures and the remaining styles go to painters of their own. Nothing is kept
 * between calls; each one returns a new canvas.
 */
#include "tools/datagen/ImagePainter.h"

#include "tools/datagen/BitmapFont.h"
#include "tools/datagen/FigurePainter.h"
#include "tools/datagen/InterfacePainter.h"
#include "tools/datagen/TexturePainter.h"

#include <algorithm>
#include <string>

namespace datagen {
namespace {

constexpr std::uint32_t cellBorder = 0x60808080;
constexpr std::uint32_t labelColour = 0xFFFFFFFF;
constexpr std::uint32_t nameColour = 0xE0E0E0E0;

// A label with a dark outline, legible on any background.
void label(Canvas& canvas, const std::string& text, int x, int y, int scale, std::uint32_t colour) {
    // The text is drawn at all nine offsets from -1 to 1, so the outline stays one pixel wide at
    // any scale. The coloured text must come last to lie on top.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            BitmapFont::draw(canvas, text, x + dx, y + dy, scale, 0xC0000000);
        }
    }
    BitmapFont::draw(canvas, text, x, y, scale, colour);
}

// The first matching entry wins, and a negative column matches the whole row. Without a match the
// sheet's general partner applies, which may be None.
Owner partnerOf(const ImageParams& params, int column, int row) {
    for (const CellOwner& cell : params.pairCells) {
        if (cell.row == row && (cell.column < 0 || cell.column == column)) {
            return cell.owner;
        }
    }
    return params.partner;
}

struct Grid {
    int cellWidth, cellHeight, columns, rows, labelScale;
};

Grid gridOf(const ImageParams& params) {
    // A cell size of 0 makes the whole picture one cell and also avoids dividing by zero. Labels
    // grow with the shorter side: 256x128 cells give scale 128/64 = 2, and cells under 128 stay at
    // 1.
    const int cw = params.cellWidth > 0 ? params.cellWidth : params.width;
    const int ch = params.cellHeight > 0 ? params.cellHeight : params.height;
    return {cw, ch, params.width / cw, params.height / ch, std::max(1, std::min(cw, ch) / 64)};
}

struct Cell {
    int column, row, index;
    int x0, y0, w, h;
    double cx() const { return x0 + w / 2.0; }
    double cy() const { return y0 + h / 2.0; }
};

// Paints every cell of the grid, then labels it with its column,row and the sheet's name; nothing
// drawn for a cell reaches its neighbours.
template <class PaintCell>
Canvas paintCells(const std::string& name, const ImageParams& params, PaintCell paintCell) {
    Canvas canvas(params.width, params.height);
    const Grid g = gridOf(params);
    const std::string title = ImagePainter::shortName(name);
    const int s = g.labelScale;
    for (int row = 0; row < g.rows; ++row) {
        for (int column = 0; column < g.columns; ++column) {
            const Cell cell{
                column,      row,         row * g.columns + column, column * g.cellWidth, row * g.cellHeight,
                g.cellWidth, g.cellHeight};
            // The clip also holds for the labels, so a long sheet name is cut at the cell's edge.
            canvas.clipTo(cell.x0, cell.y0, cell.w, cell.h);
            paintCell(canvas, cell);
            label(canvas, std::to_string(column) + "," + std::to_string(row), cell.x0 + 2 * s,
                  cell.y0 + 2 * s, s, labelColour);
            label(canvas, title, cell.x0 + 2 * s, cell.y0 + cell.h - 4 * s - 4, std::max(1, s / 2),
                  nameColour);
        }
    }
    canvas.unclip();
    return canvas;
}

Canvas sheet(const std::string& name, const ImageParams& params) {
    return paintCells(name, params, [&](Canvas& canvas, const Cell& cell) {
        canvas.outline(cell.x0, cell.y0, cell.w, cell.h, 1, cellBorder);
        const Owner partner = partnerOf(params, cell.column, cell.row);
        if (partner != Owner::None) {
            // The partner goes first and opaque; the owner follows at alpha 190 of 255 so that the
            // partner shows through. The cell's index serves as the pose, which makes successive
            // cells differ.
            FigurePainter::draw(canvas, partner, cell.cx(), cell.cy(), cell.index);
            FigurePainter::draw(canvas, params.owner, cell.cx(), cell.cy(), cell.index, 190);
        } else {
            FigurePainter::draw(canvas, params.owner, cell.cx(), cell.cy(), cell.index);
        }
        if (params.attack) {
            // With 256x128 cells the radius is 128 * 0.42 = 53.76, less than the 64 pixels from
            // the centre to the nearest edge.
            FigurePainter::slash(canvas, params.owner, cell.cx(), cell.cy(), std::min(cell.w, cell.h) * 0.42,
                                 cell.index);
        }
    });
}

// Heads-up display faces: row 0 ordinary, row 1 hurt, row 2 in a pinch.
Canvas faces(const std::string& name, const ImageParams& params) {
    return paintCells(name, params, [&](Canvas& canvas, const Cell& cell) {
        canvas.fillRect(cell.x0, cell.y0, cell.w, cell.h,
                        argb::withAlpha(ownerStyle(params.owner).colour, 60));
        FigurePainter::bust(canvas, params.owner, cell.x0, cell.y0, cell.w, cell.h, cell.index);
        if (cell.row == 1) {
            canvas.fillCircle(cell.x0 + cell.w * 0.82, cell.y0 + cell.h * 0.25, cell.w * 0.08, 0xFFFF3030);
        } else if (cell.row == 2) {
            canvas.fillEllipse(cell.x0 + cell.w * 0.2, cell.y0 + cell.h * 0.3, cell.w * 0.05, cell.h * 0.08,
                               0xFF60B0FF);
        }
    });
}

Canvas portrait(const std::string& name, const ImageParams& params) {
    Canvas canvas(params.width, params.height);
    FigurePainter::bust(canvas, params.owner, 0, params.height * 0.1, params.width, params.height * 0.9,
                        params.index);
    const int s = std::max(1, params.width / 40);
    // Space is reserved for two digits, so an index of 10 fits and shorter ones start at the same
    // place. A width of 320 gives scale 8, one of 64 gives 1.
    label(canvas, std::to_string(params.index), params.width - BitmapFont::width("00", s) - 2 * s, 2 * s, s,
          labelColour);
    const int small = std::max(1, s / 2);
    label(canvas, ImagePainter::shortName(name), 2, params.height - 6 * small - 2, small, labelColour);
    return canvas;
}

} // namespace

std::string ImagePainter::shortName(const std::string& name) {
    // The directory goes before the extension, so a dot in a directory name cannot cut the result.
    // Without a slash or a dot that step keeps everything: data/enemy/bat/bat.png becomes BAT.
    const std::size_t slash = name.find_last_of('/');
    std::string stem = name.substr(slash == std::string::npos ? 0 : slash + 1);
    stem = stem.substr(0, stem.find_last_of('.'));
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return stem;
}

Canvas ImagePainter::paint(const std::string& name, const ImageParams& params) {
    switch (params.style) {
    case ImageStyle::Sheet:
        return sheet(name, params);
    case ImageStyle::Face:
        return faces(name, params);
    case ImageStyle::Portrait:
        return portrait(name, params);
    case ImageStyle::Texture:
        return TexturePainter::paint(name, params);
    // Any style without a case above ends here. The name is not passed on, so these pictures
    // depend on their parameters alone.
    default:
        return InterfacePainter::paint(params);
    }
}

} // namespace datagen

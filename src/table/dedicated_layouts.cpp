#include "table/dedicated_layouts.h"

#include "engine/table_model.h"

#include <algorithm>

namespace {

constexpr int kStock = 0;
constexpr int kWaste = 1;
constexpr int kThird = 2;

int colX(int i)
{
    return gTableauX[static_cast<std::size_t>(i)];
}
int colY(int i)
{
    return gTableauY[static_cast<std::size_t>(i)];
}
void setCol(int i, int x, int y)
{
    gTableauX[static_cast<std::size_t>(i)] = fnToWord(x);
    gTableauY[static_cast<std::size_t>(i)] = fnToWord(y);
}
void setColX(int i, int x)
{
    gTableauX[static_cast<std::size_t>(i)] = fnToWord(x);
}

void setStock(int i, int x, int y)
{
    gMainGame->SetMazzoX(i, x);
    gMainGame->SetMazzoY(i, y);
}
int stockX(int i)
{
    return gMainGame->GetMazzoX(i);
}
int stockY(int i)
{
    return gMainGame->GetMazzoY(i);
}

// Foundation n counted from 1.
void setFoundation(int n, int x, int y)
{
    gMainGame->SetDestX(n - 1, x);
    gMainGame->SetDestY(n - 1, y);
}
int foundationX(int n)
{
    return gMainGame->GetDestX(n - 1);
}
int foundationY(int n)
{
    return gMainGame->GetDestY(n - 1);
}

// Columns first .. first + rows x perRow - 1 as a grid from (x0, y0).
void grid(int first, int perRow, int rows, int x0, int y0, int dx, int dy)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < perRow; ++c)
            setCol(first + r * perRow + c, x0 + c * dx, y0 + r * dy);
}

// Columns first .. first + count - 1 one under the other.
void stacked(int first, int count, int x0, int y0, int dy)
{
    for (int i = 0; i < count; ++i)
        setCol(first + i, x0, y0 + i * dy);
}

// A top that centres a picture of the given height between Top and ClientBottom.
int centredTop(const TLayoutPass& p, int pictureHeight)
{
    return p.Top + (p.ClientBottom - p.Top - pictureHeight) / 2;
}

void layout051(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    int x0 = (p.Wa - 4 * w - 40) / 2;
    // The side piles close in before the grid itself moves right.
    int o = 70;
    if (x0 - w - 80 < 0) {
        o = 35;
        if (x0 - w - 45 < 0) {
            o = 15;
            if (x0 - w - 25 < 0)
                x0 = w + p.N + 15;
        }
    }
    const int y0 = std::max(centredTop(p, 4 * h + 30), p.row[1]);
    grid(0, 4, 4, x0, y0, w + 10, h + 10);
    setStock(kStock, colX(0) - w - o, colY(4) + (h + 10) / 2);
    gMainGame->SetMazzoX(kWaste, kOffTable);
    setStock(kThird, colX(3) + w + o, stockY(kStock));
    for (int n = 1; n <= 4; ++n)
        gMainGame->SetDestX(n - 1, kOffTable);
}

void layout052(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const int z = p.FormHeight > 499 ? 35 : 25;
    const int x1 = std::max((p.Wa - 3 * w - 2 * z) / 2, w + 2 * z + 25);
    const int x0 = x1 + w + z;
    const int y0 = std::max(centredTop(p, 3 * h + 2 * z), p.row[1]);
    const int yMid = y0 + z + h;
    const int yLow = yMid + z + h;
    setCol(0, x0, y0);
    setCol(1, x1, yMid);
    setCol(2, x0, yMid);
    setCol(3, x0 + w + z, yMid);
    setCol(4, x0, yLow);
    for (int i = 5; i <= 7; ++i)
        setColX(i, kOffTable);
    setStock(kStock, x1 - w - 2 * z, y0);
    setStock(kWaste, stockX(kStock), yMid);
    const int x3 = colX(3);
    setFoundation(1, x1 + 7, y0 + 7);
    setFoundation(2, x3 - 7, y0 + 7);
    setFoundation(3, x1 + 7, yLow - 7);
    setFoundation(4, x3 - 7, yLow - 7);
}

void layout054(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const int gap = gMainGame->SideBySideGap;
    const int sx = p.SH > 499 ? 40 : 15;
    setStock(kStock, sx, p.row[1]);
    setStock(kWaste, sx, p.row[2] + 10);
    const int z = w / 2 + gap / 2;
    int x0 = (p.Wa - w) / 2;
    // Column 6 must clear the stock; z is positive for any real card, the floor ends the search.
    while (x0 - 5 * z <= sx + w + 3 && z > 0)
        x0 += 3;
    const int dy = p.SH > 499 ? h / 2 + 4 : h / 2 - 8;
    for (int i = 0; i <= 6; ++i)
        setCol(i, x0 - i * z, p.row[1] + i * dy);
    const int x5 = colX(5);
    int tx = p.Wa - z - w;
    if (tx < x5 + 6 * w + 5 * gap)
        tx = x5 + 6 * w + 5 * gap + 3;
    setStock(kThird, tx, p.row[1]);
}

void layout057(const TLayoutPass& p)
{
    const int w = p.w;
    const bool tall = p.SH > 499;
    const int z = tall ? 10 : 3;
    const int lift = tall ? 45 : 20;
    const int sx = (p.Wa - 2 * w - 15) / 2;
    setStock(kStock, sx, p.row[1] + lift);
    setStock(kWaste, sx + w + 15, p.row[1] + lift);
    const int x0 = std::max((p.Wa - 6 * w - 5 * z) / 2, w + 5 * z + 25);
    grid(0, 6, 1, x0, p.row[2] + lift, w + z, 0);
    grid(6, 6, 1, x0, p.row[3] + lift, w + z, 0);
    const int z2 = tall ? 50 : 15;
    const int low = tall ? p.row[4] : p.row[3] + 50;
    setFoundation(1, x0 - w - z2, p.row[1]);
    setFoundation(2, colX(5) + w + z2, p.row[1]);
    setFoundation(3, foundationX(1), low);
    setFoundation(4, foundationX(2), low);
}

void layout058(const TLayoutPass& p)
{
    const int w = p.w;
    const bool tall = p.FormHeight >= 500;
    const int z = tall ? 30 : 10;
    const int a = tall ? 50 : 30;
    const int sx = std::max((p.Wa - (7 * w + 100)) / 2 - w - 37, 25);
    setStock(kStock, sx, p.slot[1] - z);
    setStock(kWaste, sx + w + 15, p.slot[1] - z);
    const int x0 = stockX(kWaste) + a + w;
    for (int r = 0; r < 4; ++r)
        grid(r * 5, 5, 1, x0, p.slot[1 + r], w + 10, 0);
    setFoundation(1, x0 - w - 30, p.slot[2]);
    setFoundation(2, colX(4) + w + 30, p.slot[2]);
    setFoundation(3, foundationX(1), p.slot[3]);
    setFoundation(4, foundationX(2), p.slot[3]);
}

void layout066(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const int z = p.SH > 499 ? 3 : 1;
    const int x0 = std::max((p.Wa - (6 * w + 62)) / 2, 15);
    const int y0 = std::max(centredTop(p, 5 * h + 4 * z), p.Top + 2);
    grid(0, 5, 5, x0, y0, w + 3, h + z);
    setStock(kStock, colX(4) + w + 50, colY(5) + h / 3);
    setStock(kThird, stockX(kStock), colY(15) - h / 3);
}

void layout103(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const int fx = std::max((p.Wa - 8 * w - 35) / 2, 25);
    const int fy = std::max(centredTop(p, 2 * h + 105), p.Top + 5);
    for (int n = 1; n <= 8; ++n)
        setFoundation(n, fx + (n - 1) * (w + 5), fy);
    setStock(kStock, foundationX(4) - 15, fy + h + 45);
    setStock(kWaste, foundationX(5) + 15, fy + h + 45);
}

void layout108(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const int z = p.FormHeight > 499 ? 10 : 6;
    const int y0 = std::max(centredTop(p, 4 * h + 7 * z + 35), p.Top + 15);
    setStock(kStock, w / 2, y0);
    setStock(kWaste, w / 2 + w + 15, y0);
    const int f1 = std::max((p.Wa - 4 * w - 30) / 2, stockX(kWaste) + w + 20);
    for (int n = 1; n <= 4; ++n)
        setFoundation(n, f1 + (n - 1) * (w + 10), y0 + z);
    const int f5 = f1 - 20 - 2 * w;
    const int f5y = foundationY(1) + h + z;
    for (int n = 5; n <= 12; ++n)
        setFoundation(n, f5 + (n - 5) * (w + 10), f5y);
    const int cy = f5y + h + 4 * z;
    grid(0, 8, 2, f5 + 10, cy, w + 7, h + 7);
}

void layout123(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const bool third = p.nThird == 1;
    int z = third ? 5 : 10;
    if (p.FormHeight <= 499)
        z = 1;
    const int widths = third ? 6 * w : 4 * w;
    const int gaps = third ? 4 : 3;
    const int x0 = std::max((p.Wa - widths - gaps * z - 10) / 2, 25);
    const int y0 = centredTop(p, 4 * h + 3 * z);
    grid(0, 4, 4, x0, y0, w + z, h + z);
    if (third)
        setStock(kThird, colX(3) + z + 2 * w, colY(7) + (h + z) / 2);
}

void layout124(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const int z = p.FormHeight > 499 ? 15 : 10;
    const int x0 = std::max((p.Wa - 3 * w - 2 * z) / 2, 25);
    grid(0, 3, 3, x0, centredTop(p, 3 * h + 2 * z), w + z, h + z);
}

void layout125(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const bool third = p.nThird == 1;
    const int z = p.FormHeight <= 499 ? 1 : 3;
    const int widths = third ? 7 * w : 5 * w;
    const int gaps = third ? 4 : 3;
    const int x0 = std::max((p.Wa - widths - gaps * z) / 2, 25);
    grid(0, 5, 5, x0, centredTop(p, 5 * h + 4 * z), w + z, h + z);
    if (third)
        setStock(kThird, colX(4) + z + 2 * w, colY(10));
}

void layout126(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const int z = p.FormHeight > 499 ? 5 : 3;
    const int x4 = std::max((p.Wa - 5 * w - 4 * z) / 2, 25);
    const int x0 = x4 + (w + z) / 2;
    const int y0 = std::max(centredTop(p, 3 * h + 2 * z), p.row[1]);
    grid(0, 4, 1, x0, y0, w + z, 0);
    grid(4, 5, 1, x4, y0 + h + z, w + z, 0);
    grid(9, 4, 1, x0, colY(8) + h + z, w + z, 0);
}

// 127, 128, 129: count columns one under the other with the third pile to their right; the
// column's room is 2 x count cards wide (side-by-side fans).
void stackedWithThird(const TLayoutPass& p, int count, int z, int yFloor, int thirdRow, int thirdDrop)
{
    const int w = p.w;
    const int h = p.h;
    const int x0 = std::max((p.Wa - 2 * count * w - 2 * (count - 1) * z) / 2, 25);
    const int y0 = std::max(centredTop(p, count * h + (count - 1) * z), yFloor);
    stacked(0, count, x0, y0, h + z);
    setStock(kThird, x0 + (2 * count - 1) * w + z, colY(thirdRow) + thirdDrop);
}

void layout130(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const int z = p.FormHeight > 499 ? 5 : 2;
    const int fx = std::max((p.Wa - 10 * w - 9 * z) / 2, 10);
    const int fy = std::max(centredTop(p, 3 * h + 90), p.Top + 5);
    for (int n = 1; n <= 10; ++n)
        setFoundation(n, fx + (n - 1) * (w + z), fy);
    for (int i = 0; i < 10; ++i) {
        setCol(i, foundationX(i + 1), fy + h + 15);
        setCol(10 + i, foundationX(i + 1), fy + h + 15 + h + 60);
    }
}

void layout172(const TLayoutPass& p)
{
    const int w = p.w;
    const int h = p.h;
    const int x0 = std::max((p.Wa - (5 * w + 95)) / 2, 20) + 30 + w;
    const int y0 = std::max(centredTop(p, 3 * h + 20), p.Top + 10);
    grid(0, 3, 3, x0, y0, w + 10, h + 10);
    setStock(kStock, colX(0) - 30 - w, colY(3));
    setFoundation(1, colX(2) + 30 + w, colY(3));
}

} // namespace

bool fnIsDedicatedLayout(int arrangement)
{
    switch (arrangement) {
    case 51:
    case 52:
    case 54:
    case 57:
    case 58:
    case 66:
    case 103:
    case 108:
    case 172:
        return true;
    default:
        return arrangement >= 123 && arrangement <= 130;
    }
}

bool fnApplyDedicatedLayout(int arrangement, const TLayoutPass& pass)
{
    if (gMainGame == nullptr || !fnIsDedicatedLayout(arrangement))
        return false;
    const bool tall = pass.FormHeight > 499;
    switch (arrangement) {
    case 51:
        layout051(pass);
        break;
    case 52:
        layout052(pass);
        break;
    case 54:
        layout054(pass);
        break;
    case 57:
        layout057(pass);
        break;
    case 58:
        layout058(pass);
        break;
    case 66:
        layout066(pass);
        break;
    case 103:
        layout103(pass);
        break;
    case 108:
        layout108(pass);
        break;
    case 123:
        layout123(pass);
        break;
    case 124:
        layout124(pass);
        break;
    case 125:
        layout125(pass);
        break;
    case 126:
        layout126(pass);
        break;
    case 127:
        stackedWithThird(pass, 4, tall ? 5 : 2, pass.row[1], 1, (pass.h + (tall ? 5 : 2)) / 2);
        break;
    case 128:
        stackedWithThird(pass, 5, tall ? 3 : 1, pass.Top + 5, 2, 0);
        break;
    case 129:
        stackedWithThird(pass, 3, tall ? 5 : 2, pass.Top + 5, 1, 0);
        break;
    case 130:
        layout130(pass);
        break;
    case 172:
        layout172(pass);
        break;
    default:
        return false;
    }
    return true;
}

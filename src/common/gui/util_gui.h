#pragma once
// The two utility routines that need QtGui: the gradient fill of the background and the colour
// count of a device.

#include <QColor>
#include <QRect>

class QPainter;
class QPaintDevice;
class QScreen;

// MulDiv: a * b / c rounded to the nearest integer, halves away from zero; 0 for c = 0.
int fnMulDiv(int a, int b, int c);

// Fills rect with 256 horizontal bands, band 0 at the bottom in the bottom colour, band 255 at
// the top within one 256th of the top colour. System colours are resolved by the caller.
void fnGradientFill(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom);

// 999999999 above 24 bits per pixel, else (2^bits)^planes (capped at 999999999).
int fnColorCount(int bitsPerPixel, int planes);
int fnColorCount(const QPaintDevice& device);
int fnColorCount(const QScreen& screen);

/*
 * Draws the text fields of a face with the cells and fonts its FaceDrawing names, leaving the
 * glyph work to the framework and the segment-text helpers. Frequencies and angles are formatted
 * through the radio object's one text buffer, so two fields of the same radio must not be drawn at
 * the same time.
 */
#include "radios/navcom_common/face_drawing.h"

#include "framework/text.h"

namespace navcom {
namespace {

// Both cell fields take their style here, so frequencies and plain texts line up in the same
// cells; only the brush varies.
CellStyle StyleOf(const FaceDrawing& face, const draw::SolidBrush& brush) {
  return {face.cells, face.segmentFont, face.radio.formats.leading, face.radio.formats.centred, brush};
}

}  // namespace

void DrawLabel(const FaceDrawing& face, const wchar_t* text, draw::RectF box, const draw::SolidBrush& brush) {
  framework::DrawBufferText(face.graphics, text, face.labelFont, box, face.radio.formats.centred, brush);
}

void DrawSegmentText(const FaceDrawing& face, const wchar_t* text, draw::RectF box,
                     const draw::StringFormat& format, const draw::SolidBrush& brush) {
  framework::DrawBufferText(face.graphics, text, face.segmentFont, box, format, brush);
}

void DrawFrequencyField(const FaceDrawing& face, const wchar_t* format, float megahertz, draw::PointF field,
                        const draw::SolidBrush& brush) {
  DrawFrequency(face.graphics, face.radio.text, format, megahertz, field.x, field.y, StyleOf(face, brush));
}

void DrawCellField(const FaceDrawing& face, const wchar_t* text, draw::PointF field,
                   const draw::SolidBrush& brush) {
  DrawCells(face.graphics, text, field.x, field.y, StyleOf(face, brush));
}

void DrawStationAngle(const FaceDrawing& face, bool hasNav, float degrees, const wchar_t* hundredsFormat,
                      const AngleCells& angle, const AngleCells& dashes) {
  NavComRadio& radio = face.radio;
  // Without a station the degrees are ignored, and the dashes go to their own boxes with the same
  // trailing alignment.
  if (hasNav) {
    DrawAngle(face.graphics, radio.text, degrees, hundredsFormat, angle, face.segmentFont,
              radio.formats.trailing, radio.litBrush);
    return;
  }
  DrawSegmentText(face, L"-", dashes.hundreds, radio.formats.trailing, radio.litBrush);
  DrawSegmentText(face, L"--", dashes.rest, radio.formats.trailing, radio.litBrush);
}

}  // namespace navcom

/*
 * Drives a RecordingGraphics with drawing calls and checks the operations it hands back: texts,
 * fonts, colours, rectangles, points, transforms and statuses. Ops() gives the list recorded so
 * far and LastFrame() the part that belongs to the last flushed frame, while FindText and
 * JoinedText search such lists. The order of the calls matters, because many expectations pick an
 * operation by its position and a string keeps the transform that was in force when it was drawn.
 */
#include "platform/recording/recording_graphics.h"

#include <gtest/gtest.h>

#include "draw_test_support.h"

namespace {

using draw::OpKind;
using draw::RecordedOp;
using testdraw::SameRect;

TEST(RecordingGraphics, KeepsWhatEachStringCallDrewAndWhere) {
  draw::RecordingGraphics g;
  const auto sans = draw::FontFamily::GenericSansSerif();
  ASSERT_NE(sans, nullptr);
  draw::Font font(*sans, 19);
  draw::StringFormat far;
  far.SetAlignment(draw::StringAlignment::Far);

  g.SetSmoothingMode(draw::kSmoothingModeAntiAlias);
  g.Clear(0);
  g.TranslateTransform(100, 20);
  g.ScaleTransform(2, 2);
  g.DrawString(L"118.00\u00B0", -1, font, {5, 1, 40, 10}, far, draw::SolidBrush(0xFFFFA500));
  g.ResetTransform();
  g.DrawString(L"COM", 3, font, {0, 0, 30, 10}, draw::StringFormat(), draw::SolidBrush(0xFFFFFFFF));

  const auto ops = g.Ops();
  // One operation per call, with the transform calls counted too, so adding a call above shifts
  // the positions.
  ASSERT_EQ(ops.size(), 7u);
  EXPECT_EQ(ops[0].kind, OpKind::SetSmoothingMode);
  EXPECT_EQ(ops[0].setting, draw::kSmoothingModeAntiAlias);
  const RecordedOp* freq = draw::FindText(ops, "118.00\u00B0");
  ASSERT_NE(freq, nullptr);
  EXPECT_EQ(freq->status, draw::Ok);
  EXPECT_EQ(freq->fontFamily, "sans-serif");
  EXPECT_EQ(freq->fontSize, 19);
  EXPECT_TRUE(freq->fontAvailable);
  EXPECT_EQ(freq->alignment, draw::StringAlignment::Far);
  EXPECT_EQ(freq->color, 0xFFFFA500u);
  EXPECT_TRUE(SameRect(freq->rect, {5, 1, 40, 10}));
  // The scale applies before the translation: x = 100 + 2 * 5 = 110, y = 20 + 2 * 1 = 22, and the
  // 40 by 10 box doubles to 80 by 20.
  EXPECT_TRUE(SameRect(freq->DeviceRect(), {110, 22, 80, 20}));
  EXPECT_EQ(draw::FindText(ops, "COM")->transform, draw::Transform{});
  // FindText matches a whole string, so the text without its degree sign is not found.
  EXPECT_EQ(draw::FindText(ops, "118.00"), nullptr);
  EXPECT_EQ(draw::JoinedText(ops), "118.00\u00B0COM");
  // The area is in device units. It holds the first text at 110, 22 but not "COM", which was drawn
  // at 0, 0 after the reset.
  EXPECT_EQ(draw::JoinedText(ops, {100, 15, 100, 30}), "118.00\u00B0");
}

TEST(RecordingGraphics, FramesEndAtFlush) {
  draw::RecordingGraphics g;
  const auto sans = draw::FontFamily::GenericSansSerif();
  ASSERT_NE(sans, nullptr);
  draw::Font font(*sans, 9);
  auto text = [&](const wchar_t* t) {
    g.DrawString(t, -1, font, {0, 0, 10, 10}, draw::StringFormat(), draw::SolidBrush(0xFF000000));
  };
  EXPECT_EQ(draw::JoinedText(g.LastFrame()), "");
  text(L"a");
  EXPECT_EQ(draw::JoinedText(g.LastFrame()), "a");  // nothing flushed yet: everything
  g.Flush();
  text(L"b");
  g.Flush();
  text(L"c");  // a frame still being drawn
  EXPECT_EQ(g.FlushCount(), 2u);
  // The frame runs from after the first flush up to and including the second, so "a" and the
  // unfinished "c" are left out.
  const auto frame = g.LastFrame();
  EXPECT_EQ(draw::JoinedText(frame), "b");
  EXPECT_EQ(frame.back().kind, OpKind::Flush);
  g.Reset();
  EXPECT_TRUE(g.Ops().empty());
  // Reset drops the operations but keeps the flush count.
  EXPECT_EQ(g.FlushCount(), 2u);
}

TEST(RecordingGraphics, KeepsImagesLinesPathsAndFailures) {
  draw::RecordingGraphics g;
  const draw::PointF needle[] = {{1, 2}, {3, 4}, {5, 2}};
  draw::GraphicsPath arrow;
  arrow.AddLine({0, 0}, {10, 0});
  arrow.AddLine({10, 0}, {5, 5});  // joins the first line
  arrow.CloseFigure();
  arrow.AddLine({20, 20}, {30, 30});  // a new figure after closing
  draw::FontFamily missing("No Such Family 42");
  draw::Font noFont(missing, 12);

  EXPECT_EQ(g.DrawLines(draw::Pen(0xFFFF0000, 2.5f), needle, 3), draw::Ok);
  EXPECT_EQ(g.FillPath(draw::SolidBrush(0xFF00FF00), arrow), draw::Ok);
  EXPECT_EQ(g.RotateTransform(90), draw::Ok);
  // A refused call is still recorded with its status, which is why five operations are expected
  // below.
  EXPECT_EQ(g.ScaleTransform(0, 1), draw::InvalidParameter);
  EXPECT_EQ(g.DrawString(L"x", 1, noFont, {0, 0, 5, 5}, draw::StringFormat(), draw::SolidBrush(0)),
            draw::InvalidParameter);
  EXPECT_EQ(g.GetLastStatus(), draw::InvalidParameter);

  const auto ops = g.Ops();
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_EQ(ops[0].points.size(), 3u);
  EXPECT_EQ(ops[0].penWidth, 2.5f);
  EXPECT_EQ(ops[0].color, 0xFFFF0000u);
  ASSERT_EQ(ops[1].figures.size(), 2u);
  // The two joined lines share the point 10, 0, so the figure has three points, not four.
  EXPECT_EQ(ops[1].figures[0].points.size(), 3u);
  EXPECT_TRUE(ops[1].figures[0].closed);
  EXPECT_FALSE(ops[1].figures[1].closed);
  // The rejected scale left the rotation alone.
  EXPECT_EQ(ops[4].transform.m12, 1);
  // A turn by 90 degrees has m12 = sin 90 = 1 and m21 = -1.
  EXPECT_EQ(ops[4].transform.m21, -1);
  EXPECT_FALSE(ops[4].fontAvailable);
  EXPECT_EQ(ops[4].status, draw::InvalidParameter);
  EXPECT_STREQ(draw::OpKindName(ops[3].kind), "ScaleTransform");
}

}  // namespace

// One paragraph of 200 words at 12 pixels, wrapped to a 400-pixel box: a renderer that has
// drawn it before (its glyphs kept), and a new renderer each time (FreeType, the face and
// every glyph made anew), as the first text a movie shows pays.
#include <benchmark/benchmark.h>

#include <string>

#include "host/text/text_renderer.h"

namespace {

std::string Paragraph() {
  const char* words[] = {"the",    "camera", "follows", "a",     "red",     "ball",
                         "across", "stage",  "while",   "Lingo", "scripts", "report"};
  std::string text;
  for (int i = 0; i < 200; ++i) {
    if (i > 0) text += ' ';
    text += words[(i * 7) % 12];
  }
  return text;
}

text::TextStyle ParagraphStyle() {
  text::TextStyle style;
  style.size = 12;
  style.box_width = 400;
  return style;
}

void BM_RenderParagraph_Warm(benchmark::State& state) {
  const std::string paragraph = Paragraph();
  const text::TextStyle style = ParagraphStyle();
  text::TextRenderer renderer;
  renderer.RenderText(paragraph, style);
  for (auto _ : state) {
    text::TextRendering r = renderer.RenderText(paragraph, style);
    benchmark::DoNotOptimize(r.image.bgra.data());
    state.counters["lines"] = r.image.line_count;
  }
}
BENCHMARK(BM_RenderParagraph_Warm)->Unit(benchmark::kMicrosecond);

void BM_RenderParagraph_NewRenderer(benchmark::State& state) {
  const std::string paragraph = Paragraph();
  const text::TextStyle style = ParagraphStyle();
  for (auto _ : state) {
    text::TextRenderer renderer;
    text::TextRendering r = renderer.RenderText(paragraph, style);
    benchmark::DoNotOptimize(r.image.bgra.data());
  }
}
BENCHMARK(BM_RenderParagraph_NewRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once

// Every module of the engine keeps its German texts in its own table and has one Register
// function for them; this is the one place that calls them all. Front ends call it once at
// start, before the first text is shown, so that the language manager knows every text (the
// check that each has an English entry relies on it). A module that translates on its own
// still registers its table on first use, so nothing depends on the order of start-up.
namespace quillon {

void RegisterEngineTexts();

} // namespace quillon

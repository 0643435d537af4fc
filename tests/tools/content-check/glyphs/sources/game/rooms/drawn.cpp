// A comment is never drawn: 靐
const char* kShown = "齉";
const char* kLogged = "\u9F49 written as an escape stays off the screen";
const char kQuote = '"';  /* 靐 */ const int kMany = 1'000;
const char* kRaw = R"(also drawn: 𝄞)";

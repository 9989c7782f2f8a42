#pragma once
// On one start in a hundred the program opens the maker's web site.
namespace qv {

class Clock;
class RandomSource;
class Shell;

inline constexpr char kMakerSiteAddress[] = "https://www.quillvane.example/";

// Seeds the generator from the time of day, draws 1..100 and opens the site
// on a 7. The result of opening is neither tested nor reported.
void OpenSiteOccasionally(const Clock& clock, RandomSource& random, Shell& shell);

}  // namespace qv

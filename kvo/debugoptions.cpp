// kvo/debugoptions.cpp
#include "kvo/debugoptions.h"

namespace kvo {

namespace debug {
// Holds the diagnostic flags and the table that describes them. Four flags have names, so that
// code elsewhere can read them directly; the remaining options point into a private array.
// getDebugOptions() ties each flag's address to a category and a description, so whoever walks the
// list can read or switch an option through its pointer without knowing which kind of flag is
// behind it. The flags are plain bools with no locking, and they are set to false before any
// dynamic initialisation runs, so they can be read at any time during start-up.
bool assertsLogWithStackTrace = false;
// Option 58 of the list, counted from 0, in the category "Other". Its address is in the table, so
// a write through that entry's pointer is seen at once by code that reads this name.
bool storageLogSharing = false;
// Option 59, directly after the sharing flag in the list. The two are separate switches: setting
// one leaves the other as it is.
bool storageLogTransition = false;
// Option 64 of the list. True stands for failing, so the start value false leaves the system
// requirement checks to their real results.
bool systemRequirementChecksFail = false;
} // namespace debug

namespace {

// The flags nobody in this system reads.
bool unread[94];

} // namespace

// The index into the unread array equals the option's position in the list, counted from 0.
// Positions 4, 58, 59 and 64 belong to the named flags, so those four array elements stay unused,
// and the last index, 93, fits the array size of 94. An option inserted in the middle shifts the
// positions after it: to keep the rule, the later indexes and the array size have to move too. Two
// entries with the same index would share one flag, so switching one would switch the other. To
// give an unread option an effect, point its entry to a named flag declared in the header.
const std::vector<DebugOption>& getDebugOptions()
{
    // Built once, in list order; every flag starts false and nothing here sets one.
    static const std::vector<DebugOption> options = {
        {&unread[0], L"Debug", L"Make all events in the eventrouter synchronous (so the stack trace is complete)"},
        {&unread[1], L"Debug", L"Trigger a breakpoint when an Exception is encountered"},
        {&unread[2], L"Debug", L"Asserts that fail should log (asynchronously) instead of breaking to the debugger"},
        {&unread[3], L"Debug", L"Asserts that fail and log do not cause a pop-up dialog"},
        {&debug::assertsLogWithStackTrace, L"Debug", L"Asserts that fail and log should have a stack trace"},
        {&unread[5], L"Debug", L"Automatically profile objects that support it"},
        {&unread[6], L"CC", L"Output CC curves to console"},
        {&unread[7], L"CC", L"Output traces of CC movements"},
        {&unread[8], L"CC", L"Simulation delay (checked = 1000ms, unchecked = 25ms)"},
        {&unread[9], L"CC", L"Log fork deviation data for locked axis"},
        {&unread[10], L"CC", L"Log Fork Trial Data"},
        {&unread[11], L"CC", L"Log Video Trial Data"},
        {&unread[12], L"CC", L"Log Focus Trace Data"},
        {&unread[13], L"CC", L"Output messages of msk and amplifiers to console"},
        {&unread[14], L"CC", L"Force amplier off for video measurements"},
        {&unread[15], L"CC", L"Trace touch move distance and velocity"},
        {&unread[16], L"CC", L"Limit maximum CNC-movement properties for development purposes"},
        {&unread[17], L"CC", L"No communication during touch moves (sleep)"},
        {&unread[18], L"CC", L"Disable 'Findhome not done check' when starting program"},
        {&unread[19], L"CC", L"Send LSK commands via ethernet socket"},
        {&unread[20], L"CC", L"Reverse focus move direction (move up)"},
        {&unread[21], L"CC", L"Increase the serial command log"},
        {&unread[22], L"Program", L"Check the ProgramListView when an event is received"},
        {&unread[23], L"Program", L"No traveling salesman to rearrange camera route"},
        {&unread[24], L"Program", L"Hide edge points with small weight in 3D View"},
        {&unread[25], L"Program", L"Do not remove points from placeholder teacher after adding program steps"},
        {&unread[26], L"Program", L"Use old touch sphere teacher"},
        {&unread[27], L"Program", L"Draw stylus tip part in 3D Views"},
        {&unread[28], L"Program", L"Draw fit-result-corrected points in 3D View"},
        {&unread[29], L"Program", L"Trace program step iterator information"},
        {&unread[30], L"Program", L"Trace context iterations of processor"},
        {&unread[31], L"Program", L"Trace participant state"},
        {&unread[32], L"Program", L"Trace instructions"},
        {&unread[33], L"Program", L"Drag and drop program step on program step"},
        {&unread[34], L"Program", L"Touch Sphere: Spacing creates an uniform distribution of touches"},
        {&unread[35], L"Program", L"NewTouchPointGenerator: Use circular move instructions"},
        {&unread[36], L"Qualification", L"Simulate A7 for qualification"},
        {&unread[37], L"Qualification", L"Collision detector: Check for collision although penetration exists"},
        {&unread[38], L"Qualification", L"Collision detector: Log (and console out) the created collision trees"},
        {&unread[39], L"Qualification", L"Collision detector: Log (and console out) the collision-grid"},
        {&unread[40], L"Qualification", L"Collision detector: Draw the collision trees in the 3D View"},
        {&unread[41], L"Qualification", L"Do not shift end roller to extend initial search."},
        {&unread[42], L"Calibration", L"Allow calibration (fork/stepgauge) regardless of tables"},
        {&unread[43], L"Calibration", L"Allow calibration with unqualified measuring devices"},
        {&unread[44], L"Calibration", L"Use lines of 4 mm for step gauge calibration"},
        {&unread[45], L"Calibration", L"Invert the Z-coordinate of the device position"},
        {&unread[46], L"Calibration", L"Invert the optical axis offset"},
        {&unread[47], L"Calibration", L"Set the missing digital probes equal the first"},
        {&unread[48], L"Calibration", L"Let the old calibration shadow the current"},
        {&unread[49], L"Calibration", L"Check the granite calculation"},
        {&unread[50], L"Calibration", L"Set digital probe trajectory offset increment from 0.1mm to 0.0mm"},
        {&unread[51], L"Calibration", L"Simulation: Add some random noise to the digital probe measurements"},
        {&unread[52], L"Calibration", L"Simulation: Set digital probe measurements around zero"},
        {&unread[53], L"Calibration", L"Write processed digital probe data after the granite check calculation"},
        {&unread[54], L"Calibration", L"Don't draw objects between gauges"},
        {&unread[55], L"Calibration", L"Set playback as default"},
        {&unread[56], L"Calibration", L"Use buffered read of digital probes"},
        {&unread[57], L"Other", L"Write frame bitmap and associated data to file"},
        {&debug::storageLogSharing, L"Other", L"Storage: Log sharing information"},
        {&debug::storageLogTransition, L"Other", L"Storage: Log transition (conversion) information"},
        {&unread[60], L"Other", L"Increase OpenGL resolution (Debug only)"},
        {&unread[61], L"Other", L"Log detailed fit information"},
        {&unread[62], L"Other", L"Ignore the minimum and maximum width of the UserViewOglWidget"},
        {&unread[63], L"Other", L"CRON Daemon information logs"},
        {&debug::systemRequirementChecksFail, L"Other", L"Let all system requirement checks fail in System Information"},
        {&unread[65], L"Other", L"Point-Cloud-Export exports uncorrected touch points"},
        {&unread[66], L"Other", L"Disable collection model event suppressor"},
        {&unread[67], L"Other", L"Log PDF generation time"},
        {&unread[68], L"Other", L"Temporary: Show the new views besides the old views in the ProgramStepWidget"},
        {&unread[69], L"Camera", L"Debug mode (ignore incorrect frame-headers)"},
        {&unread[70], L"Camera", L"Accept increased wait times during video movements"},
        {&unread[71], L"Camera", L"Show video artifacts in live video"},
        {&unread[72], L"CAD", L"Write CAD tessellation info to debugOut"},
        {&unread[73], L"CAD", L"Do not determine smooth vertex normals from Bezier surfaces"},
        {&unread[74], L"CAD", L"Convert NURBS surfaces to quads"},
        {&unread[75], L"CAD", L"Tessellator: ignore CadCylinders and CadPlanes"},
        {&unread[76], L"CAD", L"Tessellator: ignore CadCones"},
        {&unread[77], L"CAD", L"Tessellator: ignore Cad NURBS surfaces"},
        {&unread[78], L"CAD", L"Tessellator: create quads (and triangles)"},
        {&unread[79], L"CAD", L"Tessellator: create only a wire frame"},
        {&unread[80], L"CAD", L"Tessellator: draw small yellow cubes at the vertex coordinates"},
        {&unread[81], L"CAD", L"Add a layer that visualizes the bounding spheres"},
        {&unread[82], L"CAD", L"Add a green back material to top layer nodes"},
        {&unread[83], L"CAD", L"Test cloning of Bezier components"},
        {&unread[84], L"CAD", L"Debug Bezier curve fitting"},
        {&unread[85], L"CAD", L"Disable the CadModelCorrector"},
        {&unread[86], L"CAD", L"Disable the CadModelOptimizer"},
        {&unread[87], L"CAD", L"The BoundaryFinalizer should be less strict"},
        {&unread[88], L"CAD", L"PRC Parser: Import tesselation PRC data"},
        {&unread[89], L"CAD", L"PRC Parser: Add entity information to the PRC data"},
        {&unread[90], L"CAD", L"PRC to CAD Importer: Import not closed shells (unable to guarantee that the surface normal points outside the material)"},
        {&unread[91], L"CAD", L"PRC to CAD Importer: Skip unsupported representation item types"},
        {&unread[92], L"CAD", L"PRC to CAD Importer: Skip unsupported surface types"},
        {&unread[93], L"CAD", L"PRC to CAD Importer: Skip unsupported curve types"},
    };
    // The list is built during the first call, which C++ makes safe against several threads
    // calling at once, and later calls return the same object. The reference stays valid until
    // static objects are destroyed at exit. Constness covers the entries but not the flags: a
    // caller can't replace a pointer or a text, yet can still write the bool behind the pointer.
    // The texts are string literals, so a copied DebugOption stays usable and refers to the same
    // flag as the original.
    return options;
}

} // namespace kvo

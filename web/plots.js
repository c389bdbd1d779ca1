// The junction lab's plotting library, uPlot, on the lab's first plot. Its
// script stands in the template #lab-plot (see web/CMakeLists.txt), which
// the browser does not parse while the page starts; appended to the head it
// runs at once and leaves the class in window.DiodelabUplotClass.
window.DiodelabUplot = function () {
  "use strict";
  if (!window.DiodelabUplotClass)
    document.head.append(document.getElementById("lab-plot").content.cloneNode(true));
  if (!window.DiodelabUplotClass) throw new Error("the plotting library's script did not run");
  return window.DiodelabUplotClass;
};

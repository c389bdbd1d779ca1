# Runs diodelab-web-layout and checks what the page relies on: the four
# windows in creation order with their client sizes, a control with its
# default text, tab place and labels, the menus, what tells the analysis
# windows apart, what the controls do and the Exit order, a measured cell for
# each diagram text and the boxes' fixed texts.
#   cmake -DEXPORTER=… -DOUTPUT=… -P CheckLayout.cmake
execute_process(COMMAND ${EXPORTER} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "diodelab-web-layout failed: ${status}")
endif()
file(READ ${OUTPUT} script)
string(REGEX REPLACE "^var DiodelabLayout = (.*);\n$" "\\1" layout "${script}")

function(expect actual expected what)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: '${actual}', expected '${expected}'")
  endif()
endfunction()

string(JSON windows LENGTH "${layout}" windows)
expect(${windows} 4 "windows")
set(index 0)
set(names Form1 Form2 AboutBox Form3)
set(sizes 617x505 609x505 298x197 536x348)
foreach(name size IN ZIP_LISTS names sizes)
  string(JSON got GET "${layout}" windows ${index} name)
  expect(${got} ${name} "window ${index}")
  string(JSON width GET "${layout}" windows ${index} clientWidth)
  string(JSON height GET "${layout}" windows ${index} clientHeight)
  expect("${width}x${height}" ${size} "client area of ${name}")
  math(EXPR index "${index} + 1")
endforeach()

# Form1's Edit1: in Panel1 at 104, 16, 57 × 20, default "0.1", first field in tab order.
string(JSON count LENGTH "${layout}" windows 0 controls)
math(EXPR last "${count} - 1")
set(found FALSE)
foreach(i RANGE ${last})
  string(JSON name GET "${layout}" windows 0 controls ${i} name)
  if(name STREQUAL "Edit1")
    set(found TRUE)
    string(JSON text GET "${layout}" windows 0 controls ${i} text)
    string(JSON parent GET "${layout}" windows 0 controls ${i} parent)
    string(JSON left GET "${layout}" windows 0 controls ${i} bounds 0)
    string(JSON top GET "${layout}" windows 0 controls ${i} bounds 1)
    string(JSON labels GET "${layout}" windows 0 controls ${i} labelledBy)
    expect("${parent} ${left},${top} ${text} ${labels}" "Panel1 104,16 0.1 [ \"Label1\", \"Label2\" ]" "Form1 Edit1")
  endif()
endforeach()
expect(${found} TRUE "Form1 has Edit1")

string(JSON menu LENGTH "${layout}" windows 1 menu)
expect(${menu} 10 "menu items of Form2")
string(JSON clear GET "${layout}" windows 1 analysis clearSize)
string(JSON legend GET "${layout}" windows 1 analysis legendPanel)
expect("${clear} ${legend}" "600 Panel5" "Form2's Clear square and legend")
# What the controls do, as the windows' own tables say: window, control,
# the command and one of its details.
set(commands
  "0|Button1|run|-"
  "0|RadioButton2|switch|window=Form2"
  "1|RadioButton1|switch|button=RadioButton1"
  "1|RadioButton4|choose|show=[ \"Label10\", \"Edit6\" ]"
  "1|Button3|legend|shown=OFF"
  "0|N3|information|view=2"
  "0|JunctionLab1|lab|-"
  "2|OKButton|close|-"
  "3|Button1|hide|-")
foreach(row IN LISTS commands)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 window)
  list(GET fields 1 control)
  list(GET fields 2 command)
  list(GET fields 3 detail)
  string(JSON count LENGTH "${layout}" windows ${window} commands)
  math(EXPR last "${count} - 1")
  set(got "")
  foreach(i RANGE ${last})
    string(JSON name GET "${layout}" windows ${window} commands ${i} control)
    if(name STREQUAL control)
      string(JSON got GET "${layout}" windows ${window} commands ${i} command)
      if(detail MATCHES "^([a-z]+)=(.*)$")
        string(JSON value GET "${layout}" windows ${window} commands ${i} ${CMAKE_MATCH_1})
        string(APPEND got ";${CMAKE_MATCH_1}=${value}")
      else()
        string(APPEND got ";-")
      endif()
    endif()
  endforeach()
  expect("${got}" "${command};${detail}" "command of window ${window}'s ${control}")
endforeach()
string(JSON order GET "${layout}" windows 0 exitOrder)
string(JSON main GET "${layout}" windows 0 main)
expect("${main} ${order}" "ON [ \"Form2\", \"Form1\", \"Form3\", \"AboutBox\" ]" "Form1's Exit order")
string(JSON caption GET "${layout}" informationViews 1 caption)
string(JSON shown GET "${layout}" informationViews 1 memos 1 1)
expect("${caption} ${shown}" "使い方 ON" "the instructions' view")

foreach(text Ec Ev Ef 空乏層)
  string(JSON width GET "${layout}" textCells ${text} 0)
  if(width LESS_EQUAL 0)
    message(FATAL_ERROR "no cell for ${text}")
  endif()
endforeach()
string(JSON caption GET "${layout}" boxes cannotComputeCaption)
string(JSON domain GET "${layout}" boxes squareRootDomainErrorText)
expect("${caption} ${domain}" "注意 sqrt: DOMAIN error" "fixed texts of the message boxes")
message(STATUS "the layout of the four windows is exported")

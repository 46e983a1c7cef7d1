# cmake -DDUMP=... -DNODE=... -DSCRIPT=... -DMODULES=... -DOUT=prefix -P RunSimInterop.cmake
execute_process(COMMAND ${DUMP} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sim_interop_dump failed: ${result}")
endif()
execute_process(COMMAND ${NODE} ${SCRIPT} ${OUT}.bin ${OUT}.json ${MODULES} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "node-mavlink check failed: ${result}")
endif()
